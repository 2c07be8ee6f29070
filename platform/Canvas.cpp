#include "platform/Canvas.h"

void paintBevelRing(Canvas& canvas, Rect& box, const TColor& topLeft, const TColor& bottomRight)
{
    if (box.isEmpty())
        return;
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    // The top row and left column stop short of the far corners, which the other colour owns.
    canvas.fillRect({l, t, r - 1, t + 1}, topLeft);
    canvas.fillRect({l, t, l + 1, b - 1}, topLeft);
    canvas.fillRect({l, b - 1, r, b}, bottomRight);
    canvas.fillRect({r - 1, t, r, b}, bottomRight);
    box = box.adjusted(1, 1, -1, -1);
}
