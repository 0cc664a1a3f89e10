#include "platform/render/font_check.h"

#include <cmath>

namespace jr {
namespace {

// Big-endian reads that stop at the end of the file: a read past it returns 0 and marks the font bad.
class Reader {
  public:
    explicit Reader(const std::vector<unsigned char>& d) : d_(d) {}
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }
    std::uint32_t u8(std::uint64_t at) { return in(at, 1) ? d_[at] : 0; }
    std::uint32_t u16(std::uint64_t at) { return in(at, 2) ? (d_[at] << 8 | d_[at + 1]) : 0; }
    std::int32_t s16(std::uint64_t at) { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) {
        return in(at, 4) ? (std::uint32_t(d_[at]) << 24 | d_[at + 1] << 16 | d_[at + 2] << 8 | d_[at + 3])
                         : 0;
    }
    bool in(std::uint64_t at, std::uint64_t n) {
        if (at + n > d_.size()) ok_ = false;
        return ok_;
    }
    std::uint64_t size() const { return d_.size(); }

  private:
    const std::vector<unsigned char>& d_;
    bool ok_ = true;
};

struct Table {
    std::uint64_t at = 0, length = 0;
    bool found = false;
};

class Font {
  public:
    explicit Font(const std::vector<unsigned char>& d) : r(d) {}

    std::string check(int first, int last, float pixels, int max_texels) {
        const std::uint32_t tag = r.u32(0);
        if (tag == 0x74746366) return "a font collection; one font is needed"; // "ttcf"
        if (tag != 0x00010000 && tag != 0x74727565) return "not a TrueType font";
        const std::uint32_t count = r.u16(4);
        if (!r.in(12, std::uint64_t(count) * 16)) return "its table directory runs past the end of the file";
        for (const char* name : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
            if (!table(name).found) return std::string("it has no ") + name + " table";
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t rec = 12 + 16 * std::uint64_t(i);
            if (!r.in(r.u32(rec + 8), r.u32(rec + 12))) return "a table runs past the end of the file";
        }
        head = table("head");
        hhea = table("hhea");
        maxp = table("maxp");
        if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return "a header table is cut short";
        loc_format = r.u16(head.at + 50);
        if (loc_format > 1) return "its glyph locations have an unknown format";
        glyphs = r.u16(maxp.at + 4);
        long_metrics = r.u16(hhea.at + 34);
        if (long_metrics == 0) return "it has no glyph metrics";
        loca = table("loca");
        glyf = table("glyf");
        hmtx = table("hmtx");
        if (loca.length < (std::uint64_t(glyphs) + 1) * (loc_format ? 4 : 2))
            return "its glyph locations are cut short";
        if (std::string bad = check_cmap(); !bad.empty()) return bad;

        const int ascent = r.s16(hhea.at + 4), descent = r.s16(hhea.at + 6);
        if (ascent - descent <= 0) return "its ascent is not above its descent";
        const float scale = pixels / static_cast<float>(ascent - descent);
        gpos = table("GPOS");
        kern = table("kern");
        std::vector<std::uint32_t> used;
        for (int c = first; c <= last; ++c) used.push_back(glyph_of(static_cast<std::uint32_t>(c)));
        if (!r.ok()) return "its character map points outside the file";
        for (std::size_t i = 0; i < used.size(); ++i) {
            const std::uint32_t g = used[i];
            const std::string which =
                "the glyph of '" + std::string(1, static_cast<char>(first + static_cast<int>(i))) + "'";
            // Metrics: stb_truetype reads past the long metrics for higher glyphs.
            const std::uint64_t metric = g < long_metrics
                                             ? 4 * std::uint64_t(g) + 4
                                             : 4 * std::uint64_t(long_metrics) + 2 * (g - long_metrics) + 2;
            if (metric > hmtx.length) return which + " has no metrics";
            points_ = 0;
            if (std::string bad = check_glyph(g, 0); !bad.empty()) return which + " " + bad;
            std::uint64_t at = 0, end = 0;
            if (span(g, at, end)) {
                const float w = static_cast<float>(r.s16(at + 6) - r.s16(at + 2)) * scale;
                const float h = static_cast<float>(r.s16(at + 8) - r.s16(at + 4)) * scale;
                if (w < 0 || h < 0) return which + " has a box turned inside out";
                if (!(w + 2 * 8 + 2 <= static_cast<float>(max_texels)) ||
                    !(h + 2 * 8 + 2 <= static_cast<float>(max_texels)))
                    return which + " is far larger than the font's height";
            }
            for (std::uint32_t other : used) kerning(g, other);
            if (!r.ok()) return which + ": its kerning points outside the file";
        }
        return r.ok() ? std::string() : "it points outside the file";
    }

  private:
    Table table(const char* tag) {
        Table t;
        const std::uint32_t count = r.u16(4);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t rec = 12 + 16 * std::uint64_t(i);
            if (r.in(rec, 16) && r.u8(rec) == std::uint8_t(tag[0]) && r.u8(rec + 1) == std::uint8_t(tag[1]) &&
                r.u8(rec + 2) == std::uint8_t(tag[2]) && r.u8(rec + 3) == std::uint8_t(tag[3])) {
                // NOTE: stb_truetype takes the first table of a tag, and one at offset 0 for none.
                t = Table{r.u32(rec + 8), r.u32(rec + 12), r.u32(rec + 8) != 0};
                return t;
            }
        }
        return t;
    }

    // The character map stb_truetype picks: the last Unicode or Windows Unicode subtable.
    std::string check_cmap() {
        const Table cmap = table("cmap");
        const std::uint32_t n = r.u16(cmap.at + 2);
        index_map = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint64_t rec = cmap.at + 4 + 8 * std::uint64_t(i);
            const std::uint32_t platform = r.u16(rec), encoding = r.u16(rec + 2);
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
                index_map = cmap.at + r.u32(rec + 4);
        }
        if (!r.ok()) return "its character map runs past the end of the file";
        if (index_map == 0) return "it has no Unicode character map";
        const std::uint32_t format = r.u16(index_map);
        if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13)
            return "its character map has a format (" + std::to_string(format) + ") that cannot be read";
        if (format == 4) {
            const std::uint32_t seg2 = r.u16(index_map + 6), range = r.u16(index_map + 8);
            const std::uint32_t selector = r.u16(index_map + 10), shift = r.u16(index_map + 12);
            // NOTE: the search walks by these three as they stand; they must agree with the count.
            std::uint32_t power = 1, log = 0;
            while (power * 2 <= seg2 / 2) {
                power *= 2;
                ++log;
            }
            if (seg2 == 0 || seg2 % 2 || range != 2 * power || selector != log || shift != seg2 - range)
                return "its character map's search fields do not match its segments";
            if (!r.in(index_map, 16 + 4 * std::uint64_t(seg2))) return "its character map is cut short";
        }
        return r.ok() ? std::string() : "its character map runs past the end of the file";
    }

    // stb_truetype's glyph lookup, every read bounded.
    std::uint32_t glyph_of(std::uint32_t c) {
        const std::uint32_t format = r.u16(index_map);
        if (format == 0) {
            const std::uint32_t bytes = r.u16(index_map + 2);
            return c + 6 < bytes ? r.u8(index_map + 6 + c) : 0;
        }
        if (format == 6) {
            const std::uint32_t first = r.u16(index_map + 6), count = r.u16(index_map + 8);
            return c >= first && c < first + count ? r.u16(index_map + 10 + 2 * std::uint64_t(c - first)) : 0;
        }
        if (format == 4) {
            const std::uint32_t segs = r.u16(index_map + 6) >> 1;
            std::uint32_t range = r.u16(index_map + 8) >> 1, selector = r.u16(index_map + 10);
            const std::uint32_t shift = r.u16(index_map + 12) >> 1;
            const std::uint64_t end_count = index_map + 14;
            std::uint64_t search = end_count;
            if (c >= r.u16(search + 2 * std::uint64_t(shift))) search += 2 * std::uint64_t(shift);
            search -= 2;
            while (selector) {
                range >>= 1;
                if (c > r.u16(search + 2 * std::uint64_t(range))) search += 2 * std::uint64_t(range);
                --selector;
            }
            search += 2;
            const std::uint64_t item = static_cast<std::uint16_t>((search - end_count) >> 1);
            const std::uint32_t start = r.u16(index_map + 14 + 2 * std::uint64_t(segs) + 2 + 2 * item);
            const std::uint32_t last = r.u16(end_count + 2 * item);
            if (c < start || c > last) return 0;
            const std::uint32_t offset = r.u16(index_map + 14 + 6 * std::uint64_t(segs) + 2 + 2 * item);
            if (offset == 0)
                return static_cast<std::uint16_t>(
                    c + static_cast<std::uint32_t>(
                            r.s16(index_map + 14 + 4 * std::uint64_t(segs) + 2 + 2 * item)));
            return r.u16(offset + 2 * std::uint64_t(c - start) + index_map + 14 + 6 * std::uint64_t(segs) +
                         2 + 2 * item);
        }
        const std::uint32_t groups = r.u32(index_map + 12);
        if (!r.in(index_map + 16, 12 * std::uint64_t(groups))) return 0;
        std::int64_t low = 0, high = groups;
        while (low < high) {
            const std::int64_t mid = low + ((high - low) >> 1);
            const std::uint64_t g = index_map + 16 + 12 * std::uint64_t(mid);
            if (c < r.u32(g))
                high = mid;
            else if (c > r.u32(g + 4))
                low = mid + 1;
            else
                return format == 12 ? r.u32(g + 8) + c - r.u32(g) : r.u32(g + 8);
        }
        return 0;
    }

    // Where glyph `g`'s outline lies in the file; false for a glyph without one.
    bool span(std::uint32_t g, std::uint64_t& at, std::uint64_t& end) {
        if (g >= glyphs) return false;
        const std::uint64_t a = loc_format ? r.u32(loca.at + 4 * std::uint64_t(g))
                                           : 2 * std::uint64_t(r.u16(loca.at + 2 * std::uint64_t(g)));
        const std::uint64_t b = loc_format ? r.u32(loca.at + 4 * std::uint64_t(g) + 4)
                                           : 2 * std::uint64_t(r.u16(loca.at + 2 * std::uint64_t(g) + 2));
        at = glyf.at + a;
        end = glyf.at + b;
        return a != b;
    }

    std::string check_glyph(std::uint32_t g, int depth) {
        std::uint64_t at = 0, end = 0;
        if (!span(g, at, end)) return {};
        if (end < at || end > glyf.at + glyf.length || end - at < 10)
            return "has an outline outside its table";
        const std::int32_t contours = r.s16(at);
        if (contours > 0) {
            const std::uint64_t ends = at + 10;
            if (ends + 2 * std::uint64_t(contours) + 2 > end) return "is cut short";
            std::int64_t previous = -1;
            for (std::int32_t j = 0; j < contours; ++j) {
                const std::int64_t e = r.u16(ends + 2 * std::uint64_t(j));
                if (e <= previous) return "has contours out of order";
                previous = e;
            }
            const std::uint64_t points = static_cast<std::uint64_t>(previous) + 1;
            // NOTE: the distance field's cost grows with every edge of every texel; the printable
            // characters of a real font have a few hundred points at most.
            if ((points_ += points) > kMaxPoints) return "has more outline points than a character needs";
            std::uint64_t p = ends + 2 * std::uint64_t(contours);
            p += 2 + r.u16(p);
            std::vector<std::uint8_t> flags;
            flags.reserve(points);
            while (flags.size() < points) {
                if (p >= end) return "is cut short";
                const std::uint8_t f = static_cast<std::uint8_t>(r.u8(p++));
                std::uint32_t repeat = 0;
                if (f & 8) {
                    if (p >= end) return "is cut short";
                    repeat = r.u8(p++);
                }
                for (std::uint32_t k = 0; k <= repeat && flags.size() < points; ++k) flags.push_back(f);
            }
            std::uint64_t coords = 0;
            for (std::uint8_t f : flags) coords += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            for (std::uint8_t f : flags) coords += (f & 4) ? 1 : (f & 32) ? 0 : 2;
            if (p + coords > end) return "is cut short";
            // NOTE: a contour that starts off the curve takes its next point as well: a contour of
            // that one point alone makes the outline reader step past its points.
            std::uint64_t first = 0;
            for (std::int32_t j = 0; j < contours; ++j) {
                const std::uint64_t last = r.u16(ends + 2 * std::uint64_t(j));
                if (!(flags[first] & 1) && first == last) return "has a contour of one point off the curve";
                first = last + 1;
            }
            return {};
        }
        if (contours == 0) return {};
        if (depth >= 8) return "is built of parts nested too deep (or of itself)";
        for (std::uint64_t p = at + 10;;) {
            if (p + 4 > end) return "is cut short";
            const std::uint32_t f = r.u16(p);
            const std::uint32_t part = r.u16(p + 2);
            if (!(f & 2)) return "places a part by points, which cannot be read";
            p += 4 + ((f & 1) ? 4 : 2);
            p += (f & 8) ? 2 : (f & 64) ? 4 : (f & 128) ? 8 : 0;
            if (p > end) return "is cut short";
            if (part >= glyphs) return "is built of a glyph that is not there";
            if (std::string bad = check_glyph(part, depth + 1); !bad.empty()) return bad;
            if (!(f & 32)) return {};
        }
    }

    std::int32_t coverage(std::uint64_t t, std::uint32_t g) {
        const std::uint32_t format = r.u16(t);
        if (format == 1) {
            std::int64_t l = 0, h = std::int64_t(r.u16(t + 2)) - 1;
            while (l <= h) {
                const std::int64_t m = (l + h) >> 1;
                const std::uint32_t id = r.u16(t + 4 + 2 * std::uint64_t(m));
                if (!r.ok()) return -1;
                if (g < id)
                    h = m - 1;
                else if (g > id)
                    l = m + 1;
                else
                    return static_cast<std::int32_t>(m);
            }
        } else if (format == 2) {
            std::int64_t l = 0, h = std::int64_t(r.u16(t + 2)) - 1;
            while (l <= h) {
                const std::int64_t m = (l + h) >> 1;
                const std::uint64_t rec = t + 4 + 6 * std::uint64_t(m);
                const std::uint32_t s = r.u16(rec), e = r.u16(rec + 2);
                if (!r.ok()) return -1;
                if (g < s)
                    h = m - 1;
                else if (g > e)
                    l = m + 1;
                else
                    return static_cast<std::int32_t>(r.u16(rec + 4) + g - s);
            }
        }
        return -1;
    }

    std::int32_t glyph_class(std::uint64_t t, std::uint32_t g) {
        const std::uint32_t format = r.u16(t);
        if (format == 1) {
            const std::uint32_t start = r.u16(t + 2), count = r.u16(t + 4);
            if (g >= start && g < start + count)
                return static_cast<std::int32_t>(r.u16(t + 6 + 2 * std::uint64_t(g - start)));
        } else if (format == 2) {
            std::int64_t l = 0, h = std::int64_t(r.u16(t + 2)) - 1;
            while (l <= h) {
                const std::int64_t m = (l + h) >> 1;
                const std::uint64_t rec = t + 4 + 6 * std::uint64_t(m);
                const std::uint32_t s = r.u16(rec), e = r.u16(rec + 2);
                if (!r.ok()) return -1;
                if (g < s)
                    h = m - 1;
                else if (g > e)
                    l = m + 1;
                else
                    return static_cast<std::int32_t>(r.u16(rec + 4));
            }
        }
        return 0;
    }

    // stb_truetype's kerning of a pair: the GPOS pair adjustments when the font has them, else the kern
    // table.
    void kerning(std::uint32_t g1, std::uint32_t g2) {
        if (gpos.found) {
            const std::uint64_t d = gpos.at;
            if (r.u16(d) != 1 || r.u16(d + 2) != 0) return;
            const std::uint64_t list = d + r.u16(d + 8);
            const std::uint32_t lookups = r.u16(list);
            for (std::uint32_t i = 0; i < lookups && r.ok(); ++i) {
                const std::uint64_t lookup = list + r.u16(list + 2 + 2 * std::uint64_t(i));
                // NOTE: read before the type is looked at, as stb_truetype does.
                const std::uint32_t subtables = r.u16(lookup + 4);
                if (r.u16(lookup) != 2) continue;
                for (std::uint32_t s = 0; s < subtables && r.ok(); ++s) {
                    const std::uint64_t t = lookup + r.u16(lookup + 6 + 2 * std::uint64_t(s));
                    const std::uint32_t format = r.u16(t);
                    const std::int32_t cov = coverage(t + r.u16(t + 2), g1);
                    if (cov < 0) continue;
                    if (r.u16(t + 4) != 4 || r.u16(t + 6) != 0) return;
                    if (format == 1) {
                        // NOTE: stb_truetype reads the pair set before it checks the index against the count.
                        const std::uint64_t set = t + r.u16(t + 10 + 2 * std::uint64_t(cov));
                        const std::uint32_t pairs = r.u16(set);
                        if (cov >= static_cast<std::int32_t>(r.u16(t + 8))) return;
                        std::int64_t l = 0, h = std::int64_t(pairs) - 1;
                        while (l <= h && r.ok()) {
                            const std::int64_t m = (l + h) >> 1;
                            const std::uint32_t second = r.u16(set + 2 + 4 * std::uint64_t(m));
                            if (g2 < second)
                                h = m - 1;
                            else if (g2 > second)
                                l = m + 1;
                            else
                                return void(r.s16(set + 4 + 4 * std::uint64_t(m)));
                        }
                    } else if (format == 2) {
                        const std::int32_t c1 = glyph_class(t + r.u16(t + 8), g1);
                        const std::int32_t c2 = glyph_class(t + r.u16(t + 10), g2);
                        const std::uint32_t n1 = r.u16(t + 12), n2 = r.u16(t + 14);
                        if (c1 < 0 || c1 >= static_cast<std::int32_t>(n1) || c2 < 0 ||
                            c2 >= static_cast<std::int32_t>(n2))
                            return;
                        r.s16(t + 16 + 2 * (std::uint64_t(c1) * n2) + 2 * std::uint64_t(c2));
                        return;
                    } else {
                        return;
                    }
                }
            }
            return;
        }
        if (kern.found) {
            const std::uint64_t d = kern.at;
            if (r.u16(d + 2) < 1 || r.u16(d + 8) != 1) return;
            std::int64_t l = 0, h = std::int64_t(r.u16(d + 10)) - 1;
            const std::uint32_t needle = g1 << 16 | g2;
            while (l <= h && r.ok()) {
                const std::int64_t m = (l + h) >> 1;
                const std::uint32_t straw = r.u32(d + 18 + 6 * std::uint64_t(m));
                if (needle < straw)
                    h = m - 1;
                else if (needle > straw)
                    l = m + 1;
                else
                    return void(r.s16(d + 22 + 6 * std::uint64_t(m)));
            }
        }
    }

    static constexpr std::uint64_t kMaxPoints = 4096;
    Reader r;
    std::uint64_t points_ = 0; // of the glyph being checked, its parts included
    Table head, hhea, maxp, loca, glyf, hmtx, gpos, kern;
    std::uint64_t index_map = 0;
    std::uint32_t loc_format = 0, glyphs = 0, long_metrics = 0;
};

} // namespace

Result<void> check_font(const std::vector<unsigned char>& ttf, int first, int last, float pixels,
                        int max_texels) {
    if (ttf.size() < 12) return Error{"not a TrueType font (too short)"};
    if (std::string why = Font(ttf).check(first, last, pixels, max_texels); !why.empty()) return Error{why};
    return {};
}

} // namespace jr
