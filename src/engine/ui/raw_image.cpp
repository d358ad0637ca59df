/*
 * Draws part of a texture over the object's rectangle, or a plain block of `color` when no texture
 * is set; no bitmap draws nothing.
 */
#include "engine/ui/raw_image.h"

namespace pp {

void RawImage::SetNativeSize() {
    if (texture)
        transform().SetSize({texture.size().x * uvRect.width, texture.size().y * uvRect.height});
}

void RawImage::OnDraw(Painter& painter) {
    Rect r = worldRect();
    if (!texture) {
        painter.FillRect(r, color);
        return;
    }
    if (auto b = texture.bitmap())
        painter.DrawBitmap(*b, r, color, uvRect, worldAngle(), transform().pivot());
}

}  // namespace pp
