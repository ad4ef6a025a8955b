#pragma once

#include <QWidget>

/// Places a main window not shown yet at its designed place: the frame's top left at the
/// layout's "designedPosition" and the frame, title bar included, as large as the layout's
/// size. The frame's size is known only once the window manager has framed the window, so
/// the client size is corrected once then.
void PlaceAtDesignedFrame(QWidget& window);
