#pragma once

#include <QWidget>

// A picture on a window, the size of the picture (or of the size given), painted sharp at the
// screen's pixel ratio. Until its resource exists the box is empty space of that size.
class TPictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPictureBox(QWidget* parent = nullptr);
    TPictureBox(const QString& resource, const QSize& size, QWidget* parent = nullptr);

    // Shows another picture; without a size the box takes the picture's own size.
    void setPicture(const QString& resource, const QSize& size = {});
    const QString& picture() const { return m_resource; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_resource;
};
