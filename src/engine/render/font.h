// Fonts by name. The settings asset "Settings/Fonts" maps each font name to a font file (and
// face index, for collections) that is looked for under its search paths ("Fonts" is the
// assets folder's Fonts/, then the system font folders), names the default font, and lists
// the fallback fonts tried, in order, for characters a text's own font does not have. A
// font may name a bold face; bold texts in it use that face instead of synthetic emboldening.
//
// A Font is the handle that content and code hold: written in content as the font's name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pp {

struct ReadContext;

struct FontFace {
    std::string name;
    std::string file;     // the resolved file ("" when it was not found)
    int index = 0;        // face index inside a collection
    std::string bold;     // name of the bold face ("" for none)
    bool isBold = false;  // another face names this one as its bold face
};

class Font {
  public:
    Font() = default;
    // The font of that name; an empty font (and a logged error) when the name is unknown.
    static Font Named(const std::string& name);
    static Font FromResource(const std::string& name, ReadContext& ctx);
    // The library's default font.
    static Font Default();

    const std::string& resourcePath() const;
    const std::string& name() const { return resourcePath(); }
    const FontFace* face() const { return _face.get(); }
    explicit operator bool() const { return _face != nullptr; }
    bool operator==(const Font& o) const { return _face == o._face; }

  private:
    explicit Font(std::shared_ptr<const FontFace> f) : _face(std::move(f)) {}
    std::shared_ptr<const FontFace> _face;
};

class FontLibrary {
  public:
    static FontLibrary& Get();
    // Reads "Settings/Fonts" (done on first use); errors are logged naming the file and field.
    void Load();
    std::shared_ptr<const FontFace> Find(const std::string& name);
    std::shared_ptr<const FontFace> DefaultFace();
    const std::vector<std::shared_ptr<const FontFace>>& Fallbacks();
    std::vector<std::string> Names();

  private:
    bool _loaded = false;
    std::vector<std::shared_ptr<const FontFace>> _faces;
    std::vector<std::shared_ptr<const FontFace>> _fallbacks;
    std::string _default;
};

}  // namespace pp
