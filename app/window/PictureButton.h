#pragma once

#include <QAbstractButton>

// A button that is a picture: it shows a hand cursor, shows its lit picture (the resource named
// with "-hot") under the pointer and sinks a little while pressed. Tab reaches it, a focus ring
// shows it, and Space clicks it (Enter too, through the window's TButtonEnterKey). Screen readers
// get the name and description given; the description is its tooltip too.
class TPictureButton : public QAbstractButton
{
    Q_OBJECT

public:
    TPictureButton(const QString& resource, const QSize& size, const QString& name,
                   const QString& description, QWidget* parent = nullptr);

    const QString& picture() const { return m_resource; }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_resource;
    QString m_hotResource;
};
