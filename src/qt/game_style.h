// The look of the game's scroll bars: square arrow buttons and a square thumb
// of a fixed size, as the shot sliders are meant to look, on top of Fusion for
// everything else. Geometry and drawing agree, so clicks land where they show.
#pragma once

#include <QProxyStyle>

namespace qm {

class GameStyle : public QProxyStyle {
public:
    GameStyle();

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, const QPoint& pos,
                                     const QWidget* widget) const override;
};

}  // namespace qm
