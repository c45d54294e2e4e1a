/*
 * Turns a JSON text into lookup tables for materials, sprites and word rules, plus optional fog
 * distances. Load checks everything into local tables and moves them into the members at the end,
 * so a failed load leaves the object empty, not half filled. LoadFile feeds it from disk.
 * Afterwards Art answers from the sprite table or, failing that, from the word rules, while
 * Material has no fallback and returns null.
 */
#include "engine/backend/sdl/Looks.h"

#include "engine/Text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::sdl {
namespace {

using Json = nlohmann::json;

// Leaves out untouched on failure, so a caller's default survives a value of the wrong type.
bool Number(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// A colour of the file: a hex text or three or four numbers from 0 to 1.
std::optional<Color> ColourOf(const Json& j) {
    if (j.is_string()) return ParseHexColor(j.get<std::string>());
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!Number(j[i], c[i]) || c[i] < 0.0f || c[i] > 1.0f) return std::nullopt;
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
    // Parsing stops at the first character that is not a hex digit, so "#12x456" ends early and is
    // refused here.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // Six digits are moved up to make room for full alpha: "#2a3570" becomes 0x2a3570ff, and both
    // forms then unpack alike.
    if (text.size() == 7) value = value << 8 | 0xffu;
    return Color{((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f, ((value >> 8) & 0xff) / 255.0f,
                 (value & 0xff) / 255.0f};
}

bool Looks::Load(std::string_view text, std::string& error) {
    // Cleared before parsing, so looks from an earlier load do not outlive a failed one.
    materials_.clear();
    sprites_.clear();
    words_.clear();
    fogStart.reset();
    fogEnd.reset();
    // The last argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // A missing key is a success that leaves out as it was, which is how defaults and word rule
    // colours carry through. Only a colour that is present and malformed fails the load.
    auto colourOf = [&](const Json& entry, const std::string& where, Color& out) {
        const auto it = entry.find("color");
        if (it == entry.end()) return true;
        const std::optional<Color> c = ColourOf(*it);
        if (!c) {
            error = where + ": \"color\" must be \"#RRGGBB\", \"#RRGGBBAA\" or three or four numbers from 0 to 1";
            return false;
        }
        out = *c;
        return true;
    };
    std::map<std::string, MaterialLook, std::less<>> materials;
    std::map<std::string, SpriteArt, std::less<>> sprites;
    std::vector<WordRule> words;
    // Same contract as colourOf: an absent shape keeps the one already in out.
    auto shapeOf = [&](const Json& entry, const std::string& where, ArtShape& out) {
        const auto shape = entry.find("shape");
        if (shape == entry.end()) return true;
        const std::optional<ArtShape> named = shape->is_string() ? ShapeFromName(shape->get<std::string>()) : std::nullopt;
        if (!named) {
            error = where + ": unknown \"shape\"";
            return false;
        }
        out = *named;
        return true;
    };
    // The word rules first: a sprite look that names no shape or colour keeps its rule's.
    if (const auto w = root.find("words"); w != root.end()) {
        if (!w->is_array()) {
            error = "\"words\" must be a list";
            return false;
        }
        for (std::size_t i = 0; i < w->size(); ++i) {
            const Json& entry = (*w)[i];
            const std::string where = "words[" + std::to_string(i) + "]";
            const auto word = entry.is_object() ? entry.find("word") : entry.end();
            if (!entry.is_object() || word == entry.end() || !word->is_string() || word->get<std::string>().empty()) {
                error = where + ": \"word\" must be a text";
                return false;
            }
            WordRule rule;
            rule.word = text::Lower(word->get<std::string>());
            if (!shapeOf(entry, where, rule.shape) || !colourOf(entry, where, rule.fill)) return false;
            words.push_back(std::move(rule));
        }
    }
    if (const auto m = root.find("materials"); m != root.end() && m->is_object()) {
        for (const auto& [name, entry] : m->items()) {
            if (!entry.is_object()) continue;
            MaterialLook look;
            if (!colourOf(entry, "material " + name, look.color)) return false;
            if (const auto t = entry.find("texture"); t != entry.end() && t->is_string()) look.texture = t->get<std::string>();
            // Anything but a list of two is skipped and the scale stays at 1, 1; a list of two
            // that holds something other than numbers fails the whole load.
            if (const auto s = entry.find("textureScale"); s != entry.end() && s->is_array() && s->size() == 2) {
                if (!Number((*s)[0], look.textureScale.x) || !Number((*s)[1], look.textureScale.y)) {
                    error = "material " + name + ": \"textureScale\" must be two numbers";
                    return false;
                }
            }
            if (const auto u = entry.find("unlit"); u != entry.end() && u->is_boolean()) look.unlit = u->get<bool>();
            if (const auto d = entry.find("mesh"); d != entry.end()) {
                if (!d->is_string() || d->get<std::string>() != "disc") {
                    error = "material " + name + ": \"mesh\" can only be \"disc\"";
                    return false;
                }
                look.disc = true;
            }
            if (const auto b = entry.find("backdrop"); b != entry.end() && b->is_boolean()) look.backdrop = b->get<bool>();
            materials[name] = look;
        }
    }
    if (const auto s = root.find("sprites"); s != root.end() && s->is_object()) {
        for (const auto& [id, entry] : s->items()) {
            if (!entry.is_object()) continue;
            // Starts from the art the word rules give and lets the entry override it. It has to
            // use the local list, because words_ is still empty at this point.
            SpriteArt art = ArtFor(id, words);
            if (!shapeOf(entry, "sprite " + id, art.shape)) return false;
            if (!colourOf(entry, "sprite " + id, art.fill)) return false;
            if (const auto h = entry.find("hole"); h != entry.end() && h->is_array() && h->size() == 3) {
                if (!Number((*h)[0], art.holeX) || !Number((*h)[1], art.holeY) || !Number((*h)[2], art.holeRadius)) {
                    error = "sprite " + id + ": \"hole\" must be three numbers";
                    return false;
                }
            }
            if (const auto t = entry.find("text"); t != entry.end() && t->is_string()) art.text = t->get<std::string>();
            // Checked after shape and text are settled, so it also covers an entry whose word
            // shape came from a rule.
            if (art.shape == ArtShape::Word && art.text.empty()) art.text = id;
            sprites[id] = art;
        }
    }
    if (const auto f = root.find("fog"); f != root.end() && f->is_object()) {
        float v = 0;
        // A fog value that is not a number is passed over without an error and leaves the distance
        // unset. Nothing after this can fail, so writing straight to the members is fine.
        if (const auto a = f->find("start"); a != f->end() && Number(*a, v)) fogStart = v;
        if (const auto b = f->find("end"); b != f->end() && Number(*b, v)) fogEnd = v;
    }
    materials_ = std::move(materials);
    sprites_ = std::move(sprites);
    words_ = std::move(words);
    return true;
}

bool Looks::LoadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // With the error code overload a failed query does not throw; it returns false and is handled
    // like a missing file, as is a directory.
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Loading an empty object clears whatever an earlier file had set.
        Load("{}", error);
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = "could not be read";
        return false;
    }
    return Load(text.str(), error);
}

// The pointer refers into the table and is good only until the next Load. Null means the name has
// no look.
const MaterialLook* Looks::Material(std::string_view name) const {
    const auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

// Returns a copy, and any id gets an answer; use HasSprite to tell a listed sprite from one made
// by the rules.
SpriteArt Looks::Art(std::string_view id) const {
    const auto it = sprites_.find(id);
    return it == sprites_.end() ? ArtFor(id, words_) : it->second;
}

bool Looks::HasSprite(std::string_view id) const { return sprites_.find(id) != sprites_.end(); }

}  // namespace engine::sdl
