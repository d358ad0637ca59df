#include "gesture_dataset.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace pp::eval {
namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) throw std::runtime_error(p.string() + ": cannot be read");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

int IndexOf(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

// Reads the value of attribute `name` inside one XML tag.
bool Attribute(const std::string& tag, const char* name, std::string& out) {
    std::string key = std::string(" ") + name + "=\"";
    size_t a = tag.find(key);
    if (a == std::string::npos) return false;
    a += key.size();
    size_t b = tag.find('"', a);
    if (b == std::string::npos) return false;
    out = tag.substr(a, b - a);
    return true;
}

}  // namespace

GestureSet LoadDollarOne(const std::string& folder) {
    GestureSet set;
    set.name = "dollar1";
    fs::path root = fs::path(folder) / "dollar1-unistroke" / "xml_logs";
    if (!fs::is_directory(root)) throw std::runtime_error(root.string() + ": folder not found");
    std::vector<fs::path> files;
    for (int s = 2; s <= 11; ++s) {
        char name[8];
        std::snprintf(name, sizeof name, "s%02d", s);
        fs::path dir = root / name;
        if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + ": folder not found");
        for (auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string text = ReadAll(file);
        size_t g = text.find("<Gesture ");
        std::string nameAttr;
        if (g == std::string::npos ||
            !Attribute(text.substr(g, text.find('>', g) - g), "Name", nameAttr) ||
            nameAttr.size() < 3)
            throw std::runtime_error(file.string() + ": no Gesture Name");
        Sample s;
        s.subject = IndexOf(set.subjects, file.parent_path().parent_path().filename().string());
        s.gesture = IndexOf(set.gestures, nameAttr.substr(0, nameAttr.size() - 2));
        std::vector<Vector2> stroke;
        for (size_t p = text.find("<Point "); p != std::string::npos;
             p = text.find("<Point ", p + 1)) {
            std::string tag = text.substr(p, text.find('>', p) - p);
            std::string x, y;
            if (!Attribute(tag, "X", x) || !Attribute(tag, "Y", y))
                throw std::runtime_error(file.string() + ": Point without X or Y");
            stroke.push_back({std::stof(x), -std::stof(y)});
        }
        if (stroke.empty()) throw std::runtime_error(file.string() + ": no points");
        s.strokes.push_back(std::move(stroke));
        set.samples.push_back(std::move(s));
    }
    return set;
}

GestureSet LoadMmg(const std::string& folder) {
    GestureSet set;
    set.name = "mmg";
    fs::path archive =
        fs::absolute(fs::path(folder) / "mmg-multistroke-csv" / "mdollar-dataset-raw.tar.gz");
    if (!fs::is_regular_file(archive)) throw std::runtime_error(archive.string() + ": not found");
    fs::path tmp = fs::temp_directory_path() / ("recognizer_eval_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    std::string cmd = "tar -xzf '" + archive.string() + "' -C '" + tmp.string() + "'";
    if (std::system(cmd.c_str()) != 0) {
        fs::remove_all(tmp);
        throw std::runtime_error(archive.string() + ": tar failed");
    }
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(tmp))
        if (e.is_regular_file() && e.path().extension() == ".csv") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // <subject>-<device>-<speed>-<gesture>-<NN>.csv; gesture names may hold '_'.
        std::string stem = file.stem().string();
        size_t a = stem.find('-'), b = stem.find('-', a + 1), c = stem.find('-', b + 1);
        size_t d = stem.rfind('-');
        if (a == std::string::npos || c == std::string::npos || d <= c)
            throw std::runtime_error(file.string() + ": unexpected file name");
        Sample s;
        s.subject = IndexOf(set.subjects, stem.substr(0, b));
        s.gesture = IndexOf(set.gestures, stem.substr(c + 1, d - c - 1));
        std::ifstream in(file);
        std::string line;
        int lastStroke = -1;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            if (line.empty() || line == "\r") continue;
            float x, ny, one;
            long long t;
            int stroke;
            if (std::sscanf(line.c_str(), "%f,%f,%f,%lld,%d", &x, &ny, &one, &t, &stroke) != 5)
                throw std::runtime_error(file.string() + ": line " + std::to_string(lineNo) +
                                         ": expected x,-y,1,t,stroke");
            if (stroke != lastStroke) {
                s.strokes.emplace_back();
                lastStroke = stroke;
            }
            s.strokes.back().push_back({x, ny});  // the file holds -y: already y up
        }
        if (s.strokes.empty()) throw std::runtime_error(file.string() + ": no points");
        set.samples.push_back(std::move(s));
    }
    fs::remove_all(tmp);
    return set;
}

}  // namespace pp::eval
