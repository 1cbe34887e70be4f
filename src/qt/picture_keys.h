// Keyboard stops for the pictures that are otherwise only dragged (the cue
// ball in hand, the english dot): each has an invisible focus stand-in over
// it that forwards the arrow keys to the window model and carries the name
// the model gives it, which says where the picture stands.
#pragma once

#include <map>

#include <QObject>

class QWidget;

namespace qm {

class Control;
class Image;
class PoolView;
class Window;

class PictureKeys : public QObject {
public:
    // Makes a stand-in for every picture in the window's tab order.
    PictureKeys(PoolView& view, Window& window);
    // Follows the pictures: shown, placed and named while they take keys.
    void sync();
    // The stand-in of a picture, or null.
    QWidget* proxy_for(const Control& c) const;
    // The picture a stand-in stands for, or null.
    Image* picture_for(const QObject* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PoolView& view_;
    Window& window_;
    std::map<const Control*, QWidget*> proxies_;  // the pictures of the tab order and their stand-ins
};

}  // namespace qm
