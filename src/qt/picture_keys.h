// Keyboard stops for the pictures that are otherwise only dragged (the cue
// ball in hand, the english dot): each has an invisible focus stand-in over
// it that forwards the arrow keys to the window model and carries the name
// the model gives it, which says where the picture stands.
#pragma once

#include <functional>
#include <map>

#include <QObject>

class QRect;
class QWidget;

namespace qm {

class Control;
class Image;
struct RectF;
class Window;

class PictureKeys : public QObject {
public:
    // The window's rectangle, in the view's pixels, of a rectangle in twips.
    using ToView = std::function<QRect(const RectF&)>;
    // Makes a stand-in, a child of `view`, for every picture in the window's tab order.
    PictureKeys(QWidget& view, Window& window, ToView to_view);
    // Follows the pictures: shown, placed and named while they take keys.
    void sync();
    // The stand-in of a picture, or null.
    QWidget* proxy_for(const Control& c) const;
    // The picture a stand-in stands for, or null.
    Image* picture_for(const QObject* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ToView to_view_;
    Window& window_;
    std::map<const Control*, QWidget*> proxies_;  // the pictures of the tab order and their stand-ins
};

}  // namespace qm
