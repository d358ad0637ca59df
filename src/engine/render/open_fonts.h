// The fonts in use: one open SDL_ttf font per face, resized and restyled as a text needs it,
// open for the whole run and closed at exit (main thread only). Each font file is mapped into
// memory once (a collection's faces share it), so that FreeType reads a glyph from the mapped
// bytes instead of seeking and reading the file for each one, which was a third of the cost
// of measuring a text at a new size. Files that cannot be mapped are opened as files.
#pragma once

#include <memory>

#include "engine/render/text_measures.h"

typedef struct _TTF_Font TTF_Font;

namespace pp {

struct FontFace;

// The face's font at that size, style (SDL_ttf style bits) and shaping script (nullptr: as it
// was); nullptr when the face has no file or the file cannot be opened (logged once).
TTF_Font* UseFont(const std::shared_ptr<const FontFace>& face, int size, int style = 0,
                  const char* script = nullptr);
// Whether the face's font opens (it is opened at `size` if it is not open yet, and left at
// the size it has otherwise).
bool FontOpens(const std::shared_ptr<const FontFace>& face, int size);
// Whether the face has a glyph for the character (at any size: the font is not resized).
bool FaceProvides(const std::shared_ptr<const FontFace>& face, char32_t cp, int size);
// The face's vertical metrics at a size and style, measured once (zero when it cannot open).
FontMetrics FaceMetrics(const std::shared_ptr<const FontFace>& face, int size, int style);

}  // namespace pp
