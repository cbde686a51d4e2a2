#pragma once

#include <QColor>
#include <QWidget>

// A panel painted with a vertical gradient in even bands, from white at the top to a warm grey at
// the bottom, with a one-pixel line along its bottom edge.
class TGradientPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Bands = 20;
    static inline const QColor TopColour{255, 255, 255};
    static inline const QColor BottomColour{235, 234, 219};
    static inline const QColor LineColour{203, 199, 184};

    explicit TGradientPanel(QWidget* parent = nullptr);

    // The colour of band 0 .. Bands-1, top to bottom.
    static QColor bandColour(int band);

protected:
    void paintEvent(QPaintEvent* event) override;
};
