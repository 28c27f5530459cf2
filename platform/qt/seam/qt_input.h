#pragma once
// Qt's own entry points for window-system input, exported by QtGui for tests:
// events given here pass through modality like a user's.
#include <QEvent>
#include <QPointF>
#include <QString>
#include <QtGui/qtguiglobal.h>

class QWindow;

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers mods, const QString& text, bool autorep,
                                    ushort count);
