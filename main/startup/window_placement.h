#pragma once

#include <QRect>
#include <QWidget>

/// `designed` as it lies on a screen whose usable area is `available`: unchanged when it fits,
/// otherwise no larger than the area and moved the least distance that puts it wholly inside.
QRect FittedFrame(const QRect& designed, const QRect& available);

/// Places a main window not shown yet at its designed place: the frame's top left at the
/// layout's "designedPosition" and the frame, title bar included, as large as the layout's
/// size, as far as the screen there has room for it (FittedFrame); a window made smaller
/// shows the rest of its client area through its scroll bars. The frame's size is known only
/// once the window manager has framed the window, so the client size is corrected once then.
void PlaceAtDesignedFrame(QWidget& window);
