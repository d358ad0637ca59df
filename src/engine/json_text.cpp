#include "engine/json_text.h"

#include <algorithm>
#include <vector>

namespace pp {
namespace {

// The document builder of the JSON library, with a depth limit and with errors kept (with
// their byte offset) instead of thrown.
template <class J>
class LimitedDomParser : public nlohmann::detail::json_sax_dom_parser<J> {
    using Base = nlohmann::detail::json_sax_dom_parser<J>;

  public:
    LimitedDomParser(J& root, int maxDepth) : Base(root, false), _maxDepth(maxDepth) {}

    bool start_object(std::size_t n) {
        if (++_depth > _maxDepth) return tooDeep();
        return Base::start_object(n);
    }
    bool end_object() {
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        if (++_depth > _maxDepth) return tooDeep();
        return Base::start_array(n);
    }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
        if (_message.empty()) {
            // The position is past the token that failed; the place named is its start.
            _offset = position >= lastToken.size() ? position - lastToken.size() : 0;
            _message = ex.what();
        }
        return false;
    }

    bool failed() const { return !_message.empty(); }
    bool depthExceeded() const { return _depthExceeded; }
    std::size_t offset() const { return _offset; }
    const std::string& message() const { return _message; }

  private:
    bool tooDeep() {
        _depthExceeded = true;
        _message = "arrays and objects nest deeper than " + std::to_string(_maxDepth) + " levels";
        return false;
    }

    int _maxDepth;
    int _depth = 0;
    bool _depthExceeded = false;
    std::size_t _offset = 0;
    std::string _message;
};

// The offset of the bracket that opens nesting level maxDepth + 1 (strings skipped).
std::size_t deepOffset(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The library's messages start with a bracketed tag and may carry their own place; the place
// we add says it in one form for every kind of error.
std::string plainMessage(std::string m) {
    if (!m.empty() && m.front() == '[') {
        auto close = m.find("] ");
        if (close != std::string::npos) m = m.substr(close + 2);
    }
    const std::string lead = "parse error at line ";
    if (m.rfind(lead, 0) == 0) {
        auto colon = m.find(": ");
        if (colon != std::string::npos) m = m.substr(colon + 2);
    }
    return m;
}

template <class J>
J parse(const std::string& text, const std::string& file, int maxDepth) {
    J root;
    LimitedDomParser<J> sax(root, maxDepth);
    bool ok = J::sax_parse(text, &sax, nlohmann::json::input_format_t::json, true);
    if (ok && !sax.failed()) return root;
    std::size_t offset = sax.depthExceeded() ? deepOffset(text, maxDepth) : sax.offset();
    std::string message = sax.failed() ? plainMessage(sax.message()) : "invalid JSON";
    throw JsonTextError(file + ": invalid JSON at " + JsonTextPlace(text, offset) + ": " + message);
}

}  // namespace

std::string JsonTextPlace(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

nlohmann::json ParseJsonText(const std::string& text, const std::string& file, int maxDepth) {
    return parse<nlohmann::json>(text, file, maxDepth);
}

nlohmann::ordered_json ParseOrderedJsonText(const std::string& text, const std::string& file,
                                            int maxDepth) {
    return parse<nlohmann::ordered_json>(text, file, maxDepth);
}

}  // namespace pp
