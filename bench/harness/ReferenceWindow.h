#pragma once
// The window that the bare window and the same-text floor put up: frameless and always on top,
// 522 x 241 at 164, 149 like TREMALUX's, filled navy so that the start-up probe times its first
// frame by the same pixel test as TREMALUX's banner.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

inline void setUpReferenceWindow(QWidget& window, const QString& title)
{
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(title);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setGeometry(164, 149, 522, 241);
    window.setFixedSize(522, 241);
}
