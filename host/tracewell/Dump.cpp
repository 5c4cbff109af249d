// The two pictures of the current library: a stable JSON text for exact checks and an SVG drawing
// of each component for a person. host/README.md describes the JSON format.
#include "Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tw {

namespace {

// ---- JSON -------------------------------------------------------------------------------------------

std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // 8-bit text: each byte stands for the character of the same number.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The shortest text that reads back as the same double: plain decimals ("180", "270.25") for
// the angles a footprint has, an exponent only for values plain text would make long.
std::string JsonDouble(double v)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(v))
        return "null";
    char buf[40];
    // Fixed notation is tried with 0, 1, 2 and more decimals, and the first text that reads back
    // exactly within 24 characters wins: 0.1 fails as "0" and succeeds as "0.1". A negative zero
    // prints as "-0", reads back equal, and is written as "0".
    if (std::fabs(v) < 1e15) {
        for (int decimals = 0; decimals <= 17; ++decimals) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
            if (std::strtod(buf, nullptr) == v && std::strlen(buf) <= 24)
                return std::strcmp(buf, "-0") == 0 ? "0" : buf;
        }
    }
    // Values of 1e15 and more, or with no short fixed form such as 1e-20 (its 17 decimals read
    // back as 0), take the smallest %g precision that reads back. Seventeen significant digits
    // always do for a double, so buf ends holding a text that reads back.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    return buf;
}

// Two lowercase digits per byte, high half first: byte 0x3C gives "3c".
std::string Hex(const uint8_t* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string FieldValue(const Record& rec, int i)
{
    // Reads the field's raw bytes at its schema position; the double is copied out byte by byte,
    // which works whatever the alignment of those bytes.
    const Field& f = rec.GetSchema().At(i);
    const uint8_t* p = rec.Ptr(i);
    switch (f.type) {
    case FieldType::F64: {
        double v;
        std::memcpy(&v, p, 8);
        return JsonDouble(v);
    }
    case FieldType::Block:
        // A block field is written whole, all its declared bytes, as one hex string.
        return "\"" + Hex(p, f.size) + "\"";
    case FieldType::Str:
        // A string field holds its length in the first byte: the bytes 03 'a' 'b' 'c' give "abc".
        return JsonString(std::string(reinterpret_cast<const char*>(p + 1), p[0]));
    default:
        // Every other type is written as a signed integer read through IntAt.
        return std::to_string(static_cast<long long>(rec.IntAt(i)));
    }
}

std::string ObjectLine(const Object& o)
{
    // Fields are written in schema order, so keys keep a fixed order across dumps.
    std::string out = "{";
    const Schema& s = o.rec.GetSchema();
    for (int i = 0; i < s.Count(); ++i) {
        if (i)
            out += ", ";
        out += "\"" + s.At(i).name + "\": " + FieldValue(o.rec, i);
    }
    // Pads add their stack: each layer from 0 to LayerMax with any non-zero shape, size or corner
    // percentage, in layer order; an all-zero layer is left out.
    if (o.kind == PcbAbi::KindPad) {
        out += ", \"stackMode\": " + std::to_string(o.stack.mode) + ", \"layerStack\": [";
        bool first = true;
        for (int l = 0; l <= PcbAbi::LayerMax; ++l) {
            const PadStack& st = o.stack;
            if (!st.shapes[l] && !st.xSizes[l] && !st.ySizes[l] && !st.crPercentages[l])
                continue;
            if (!first)
                out += ", ";
            first = false;
            out += "{\"layer\": " + std::to_string(l) + ", \"shape\": " + std::to_string(st.shapes[l]) +
                   ", \"xSize\": " + std::to_string(st.xSizes[l]) + ", \"ySize\": " + std::to_string(st.ySizes[l]) +
                   ", \"crPercentage\": " + std::to_string(st.crPercentages[l]) + "}";
        }
        out += "]";
    }
    return out + "}";
}

void ObjectList(std::string& out, Model& m, const Component& c, uint8_t kind, const char* key, bool last)
{
    // Takes the component's objects of one kind in the component's order; handles no longer in the
    // model are skipped.
    std::vector<const Object*> list;
    for (PcbHandle h : c.objects) {
        auto it = m.objects.find(h);
        if (it != m.objects.end() && it->second.kind == kind)
            list.push_back(&it->second);
    }
    out += std::string("        \"") + key + "\": [";
    // An empty list stays on the key's line as []; last decides whether a comma follows, since
    // arcs close the component object.
    if (list.empty()) {
        out += "]";
    } else {
        out += "\n";
        for (size_t i = 0; i < list.size(); ++i)
            out += "          " + ObjectLine(*list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
        out += "        ]";
    }
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string LibraryJson(Model& m)
{
    // The fixed layout, key order and indentation make the same model give the same text. Without
    // a current library the dump keeps its header, with library set to null.
    std::string out = "{\n  \"format\": \"Tracewell library dump\",\n  \"version\": 1,\n";
    Document* lib = CurrentLibrary(m);
    if (!lib)
        return out + "  \"library\": null\n}\n";
    out += "  \"library\": {\n";
    out += "    \"name\": " + JsonString(lib->block.Str("name")) + ",\n";
    out += "    \"xOrigin\": " + std::to_string(lib->block.Int("xOrigin")) + ",\n";
    out += "    \"yOrigin\": " + std::to_string(lib->block.Int("yOrigin")) + ",\n";
    out += "    \"components\": [";
    if (lib->components.empty()) {
        out += "]\n";
    } else {
        out += "\n";
        for (size_t i = 0; i < lib->components.size(); ++i) {
            const Component& c = lib->components[i];
            out += "      {\n        \"name\": " + JsonString(c.name) + ",\n";
            // Each component lists pads, tracks and arcs, in that order; objects of any other kind
            // appear in none of the lists.
            ObjectList(out, m, c, PcbAbi::KindPad, "pads", false);
            ObjectList(out, m, c, PcbAbi::KindTrack, "tracks", false);
            ObjectList(out, m, c, PcbAbi::KindArc, "arcs", true);
            out += i + 1 < lib->components.size() ? "      },\n" : "      }\n";
        }
        out += "    ]\n";
    }
    return out + "  }\n}\n";
}

// ---- SVG ----------------------------------------------------------------------------------------------

namespace {

const double kPi = 3.14159265358979323846;
// Canvas arithmetic divides internal units by this to work in mils, then multiplies by pixels per
// mil.
const double kUnitsPerMil = 10000.0;

// Two decimals, then trailing zeros and a bare point removed: 12.50 gives "12.5", 3.00 gives "3",
// and -0.001 goes "-0.00", "-0" and ends as "0".
std::string Num(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string XmlText(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default:
            if (c < 0x20 || c >= 0x7F)
                out += "&#" + std::to_string(c) + ";";
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

const char* LayerColour(int64_t layer)
{
    // The first matching test decides the colour; any layer that no test matches is grey.
    if (layer == PcbAbi::LayerTop) return "#e03030";
    if (layer >= PcbAbi::LayerMidFirst && layer <= PcbAbi::LayerMidLast) return "#d0a000";
    if (layer == PcbAbi::LayerBottom) return "#3060e0";
    if (layer == PcbAbi::LayerTopOverlay) return "#f0f000";
    if (layer == PcbAbi::LayerBottomOverlay) return "#a06020";
    if (layer == 35 || layer == 36) return "#909090";
    if (layer == 37 || layer == 38) return "#a040a0";
    if (layer >= PcbAbi::LayerPlaneFirst && layer <= PcbAbi::LayerPlaneLast) return "#30a030";
    if (layer == 56) return "#ff40ff";
    if (layer >= PcbAbi::LayerMechanicalFirst && layer <= PcbAbi::LayerMechanicalLast) return "#c080ff";
    if (layer == PcbAbi::LayerMulti) return "#c0c0c0";
    return "#808080";
}

std::string LayerName(int64_t layer)
{
    // Layers 0 to LayerMax take their name from kLayerNames; any other number is named "Layer" and
    // the number.
    if (layer >= 0 && layer <= PcbAbi::LayerMax)
        return kLayerNames[layer];
    return "Layer " + std::to_string(layer);
}

// Drawing order: what lies underneath first.
int Depth(int64_t layer)
{
    // Lower values are drawn first. The mid layers are reversed, the one at LayerMidLast lowest
    // among them, and all of them sit between bottom copper (1) and the planes (40), top copper
    // (41), multi-layer (42) and top overlay (43). Other layers above 0 come at 44, and layer 0
    // and anything out of range come last at 45.
    if (layer == PcbAbi::LayerBottomOverlay) return 0;
    if (layer == PcbAbi::LayerBottom) return 1;
    if (layer >= PcbAbi::LayerMidFirst && layer <= PcbAbi::LayerMidLast) return 2 + (PcbAbi::LayerMidLast - static_cast<int>(layer));
    if (layer >= PcbAbi::LayerPlaneFirst && layer <= PcbAbi::LayerPlaneLast) return 40;
    if (layer == PcbAbi::LayerTop) return 41;
    if (layer == PcbAbi::LayerMulti) return 42;
    if (layer == PcbAbi::LayerTopOverlay) return 43;
    if (layer > 0 && layer <= PcbAbi::LayerMax) return 44;
    return 45;
}

// Maps board coordinates to SVG pixels. X counts from minX past the left margin; Y is flipped,
// since SVG grows downward, and counts from maxY below the top band and the margin; L scales a
// length with no offset. Example with scale 2, minX 0, margin 40: x = 100000 units, 10 mil, lands
// at 40 + 20 = 60.
struct Canvas {
    double minX = 0, maxY = 0, scale = 1, margin = 40, top = 0;
    double X(double units) const { return margin + (units / kUnitsPerMil - minX) * scale; }
    double Y(double units) const { return top + margin + (maxY - units / kUnitsPerMil) * scale; }
    double L(double units) const { return units / kUnitsPerMil * scale; }
};

std::string Shape(const Canvas& cv, double x, double y, double w, double h, uint8_t shape, uint8_t pct,
                  double rotation, const char* colour, const char* extra)
{
    // Nothing is drawn for no shape or for a size that is zero or negative.
    if (shape == PcbAbi::ShapeNone || w <= 0 || h <= 0)
        return "";
    double cx = cv.X(x), cy = cv.Y(y), pw = cv.L(w), ph = cv.L(h);
    // The board angle is negated because Y is flipped: after the flip a counter-clockwise turn
    // needs a negative SVG angle. The turn is about the pad centre.
    std::string rot = rotation != 0.0 ? " transform=\"rotate(" + Num(-rotation) + " " + Num(cx) + " " + Num(cy) + ")\"" : "";
    std::string paint = std::string(" fill=\"") + colour + "\"" + extra + rot;
    double side = std::min(pw, ph);
    switch (shape) {
    case PcbAbi::ShapeCircle:
        return "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(pw / 2) + "\" ry=\"" + Num(ph / 2) +
               "\"" + paint + "/>\n";
    case PcbAbi::ShapeOctagonal: {
        // The eight corners are cut by a quarter of the shorter side.
        double c = side / 4, l = cx - pw / 2, r = cx + pw / 2, t = cy - ph / 2, b = cy + ph / 2;
        double pts[16] = {l + c, t, r - c, t, r, t + c, r, b - c, r - c, b, l + c, b, l, b - c, l, t + c};
        std::string s = "<polygon points=\"";
        for (int i = 0; i < 16; i += 2)
            s += (i ? " " : "") + Num(pts[i]) + "," + Num(pts[i + 1]);
        return s + "\"" + paint + "/>\n";
    }
    default: {
        // Every other shape is a rectangle. The rounded kinds get a corner radius of half the
        // shorter side, which makes round ends; round rectangles scale that by the percentage
        // capped at 100, so 40 by 20 at 50 gives rx 20 / 2 * 50 / 100 = 5; the rest keep square
        // corners.
        double rx = 0;
        if (shape == PcbAbi::ShapeRounded || shape == PcbAbi::ShapeArc || shape == PcbAbi::ShapeTerminator)
            rx = side / 2;
        else if (shape == PcbAbi::ShapeRoundRect || shape == PcbAbi::ShapeRoundedRectangular)
            rx = side / 2 * std::min<int>(pct, 100) / 100.0;
        return "<rect x=\"" + Num(cx - pw / 2) + "\" y=\"" + Num(cy - ph / 2) + "\" width=\"" + Num(pw) +
               "\" height=\"" + Num(ph) + "\" rx=\"" + Num(rx) + "\"" + paint + "/>\n";
    }
    }
}

std::string PadPicture(const Canvas& cv, const Object& pad, int64_t layer)
{
    const Record& r = pad.rec;
    double x = static_cast<double>(r.Int("x")), y = static_cast<double>(r.Int("y")), rot = r.Dbl("rotation");
    auto on = [&](uint8_t l, const char* colour, const char* extra) {
        return Shape(cv, x, y, PadXSizeOnLayer(pad, l), PadYSizeOnLayer(pad, l), PadShapeOnLayer(pad, l),
                     PadCRPercentageOnLayer(pad, l), rot, colour, extra);
    };
    std::string s;
    // A multi-layer pad is drawn as its bottom copper with its top copper slightly see-through
    // over it. A layer from top to bottom uses that layer's stack sizes. Any other layer falls
    // back to the record's top shape and sizes, with the top corner percentage.
    if (layer == PcbAbi::LayerMulti) {
        s += on(PcbAbi::LayerBottom, LayerColour(PcbAbi::LayerBottom), "");
        s += on(PcbAbi::LayerTop, LayerColour(PcbAbi::LayerTop), " fill-opacity=\"0.85\"");
    } else if (layer >= PcbAbi::LayerTop && layer <= PcbAbi::LayerBottom) {
        s += on(static_cast<uint8_t>(layer), LayerColour(layer), "");
    } else {
        s += Shape(cv, x, y, static_cast<double>(r.Int("topXSize")), static_cast<double>(r.Int("topYSize")),
                   static_cast<uint8_t>(r.Int("topShape")), pad.stack.crPercentages[PcbAbi::LayerTop], rot,
                   LayerColour(layer), "");
    }
    // The hole is drawn last, over the copper, and only when its size is positive.
    double hole = static_cast<double>(r.Int("holeSize"));
    if (hole > 0)
        s += "<circle cx=\"" + Num(cv.X(x)) + "\" cy=\"" + Num(cv.Y(y)) + "\" r=\"" + Num(cv.L(hole) / 2) +
             "\" fill=\"#101010\" stroke=\"#707070\" stroke-width=\"1\"/>\n";
    return s;
}

std::string TrackPicture(const Canvas& cv, const Object& t)
{
    const Record& r = t.rec;
    // The line is at least one pixel wide so thin tracks stay visible at small scales.
    return "<line x1=\"" + Num(cv.X(static_cast<double>(r.Int("x")))) + "\" y1=\"" + Num(cv.Y(static_cast<double>(r.Int("y")))) +
           "\" x2=\"" + Num(cv.X(static_cast<double>(r.Int("x2")))) + "\" y2=\"" + Num(cv.Y(static_cast<double>(r.Int("y2")))) +
           "\" stroke=\"" + LayerColour(r.Int("layer")) + "\" stroke-width=\"" +
           Num(std::max(1.0, cv.L(static_cast<double>(r.Int("width"))))) + "\" stroke-linecap=\"round\"/>\n";
}

// Angles run counter-clockwise from the X axis, from the start angle to the end angle.
std::string ArcPicture(const Canvas& cv, const Object& a)
{
    const Record& r = a.rec;
    double cx = static_cast<double>(r.Int("x")), cy = static_cast<double>(r.Int("y"));
    double radius = static_cast<double>(r.Int("radius"));
    double s = r.Dbl("startAngle"), e = r.Dbl("endAngle");
    std::string stroke = std::string(" fill=\"none\" stroke=\"") + LayerColour(r.Int("layer")) + "\" stroke-width=\"" +
                         Num(std::max(1.0, cv.L(static_cast<double>(r.Int("lineWidth"))))) + "\" stroke-linecap=\"round\"";
    if (radius <= 0)
        return "";
    // The sweep is the end angle minus the start, brought into 0 to 360: start 270 and end 90 give
    // -180, then 180. Equal angles sweep 0, but start 0 and end 360 make a full turn. Sweeps from
    // 359.999 up become a circle, since an SVG arc whose start and end points coincide draws
    // nothing.
    double sweep = std::fmod(e - s, 360.0);
    if (sweep < 0)
        sweep += 360.0;
    if (sweep == 0.0 && e != s)
        sweep = 360.0;
    if (sweep >= 359.999)
        return "<circle cx=\"" + Num(cv.X(cx)) + "\" cy=\"" + Num(cv.Y(cy)) + "\" r=\"" + Num(cv.L(radius)) + "\"" +
               stroke + "/>\n";
    // The start and end points lie on the circle at the start angle and at start plus sweep; the
    // large-arc flag is set only for sweeps over 180 degrees.
    double sr = s * kPi / 180, er = (s + sweep) * kPi / 180;
    double x1 = cx + radius * std::cos(sr), y1 = cy + radius * std::sin(sr);
    double x2 = cx + radius * std::cos(er), y2 = cy + radius * std::sin(er);
    // Counter-clockwise on the board is counter-clockwise on the screen: sweep flag 0 there.
    return "<path d=\"M " + Num(cv.X(x1)) + " " + Num(cv.Y(y1)) + " A " + Num(cv.L(radius)) + " " + Num(cv.L(radius)) +
           " 0 " + (sweep > 180 ? "1" : "0") + " 0 " + Num(cv.X(x2)) + " " + Num(cv.Y(y2)) + "\"" + stroke + "/>\n";
}

void Extend(double& l, double& b, double& r, double& t, double x0, double y0, double x1, double y1)
{
    // Grows the box (left, bottom, right, top) so that it holds the given rectangle.
    l = std::min(l, x0); b = std::min(b, y0); r = std::max(r, x1); t = std::max(t, y1);
}

}  // namespace

std::string ComponentSvg(Model& m, const Document& lib, const Component& comp)
{
    // Builds the picture in layers of paint: background, title, legend, one group per layer,
    // dashed outlines of covered pads, the origin cross and the pad names, each later part over
    // the earlier ones. Handles no longer in the model are skipped.
    std::vector<const Object*> objs;
    for (PcbHandle h : comp.objects) {
        auto it = m.objects.find(h);
        if (it != m.objects.end())
            objs.push_back(&it->second);
    }
    // Extent in internal units, the document origin included.
    double ox = static_cast<double>(lib.block.Int("xOrigin")), oy = static_cast<double>(lib.block.Int("yOrigin"));
    // The box starts at the origin so the origin cross always lies inside the picture.
    double l = ox, b = oy, r = ox, t = oy;
    for (const Object* o : objs) {
        const Record& rec = o->rec;
        double x = static_cast<double>(rec.Int("x")), y = static_cast<double>(rec.Int("y"));
        // A track adds half its width on each side. An arc counts as its whole circle plus half
        // its line width, whatever its angles. A pad adds half the diagonal of its largest top,
        // mid or bottom size, which is enough for any rotation.
        if (o->kind == PcbAbi::KindTrack) {
            double w = static_cast<double>(rec.Int("width")) / 2;
            double x2 = static_cast<double>(rec.Int("x2")), y2 = static_cast<double>(rec.Int("y2"));
            Extend(l, b, r, t, std::min(x, x2) - w, std::min(y, y2) - w, std::max(x, x2) + w, std::max(y, y2) + w);
        } else if (o->kind == PcbAbi::KindArc) {
            double e = static_cast<double>(rec.Int("radius")) + static_cast<double>(rec.Int("lineWidth")) / 2;
            Extend(l, b, r, t, x - e, y - e, x + e, y + e);
        } else {
            double e = 0;
            for (const char* p : {"top", "mid", "bot"})
                e = std::max(e, std::hypot(static_cast<double>(rec.Int(std::string(p) + "XSize")),
                                           static_cast<double>(rec.Int(std::string(p) + "YSize"))) / 2);
            Extend(l, b, r, t, x - e, y - e, x + e, y + e);
        }
    }
    // Each side is at least 10 mil, and the longer side is scaled to 760 pixels, within 0.05 to 40
    // pixels per mil. Example: 100 by 50 mil gives 7.6, a picture 80 + 760 = 840 wide and 56 + 80
    // + 380 = 516 high; an empty component gets 40 and is 480 wide.
    double wMil = std::max((r - l) / kUnitsPerMil, 10.0), hMil = std::max((t - b) / kUnitsPerMil, 10.0);
    Canvas cv;
    cv.scale = std::min(std::max(760.0 / std::max(wMil, hMil), 0.05), 40.0);
    cv.minX = l / kUnitsPerMil;
    cv.maxY = t / kUnitsPerMil;
    cv.margin = 40;
    cv.top = 56;
    double width = cv.margin * 2 + wMil * cv.scale, height = cv.top + cv.margin * 2 + hMil * cv.scale;
    // The picture is at least 480 pixels wide for the title and legend; the drawing stays at the
    // left and is not centred.
    width = std::max(width, 480.0);

    std::vector<int64_t> layers;
    // Each layer in use appears once, in order of first use; the stable sort by depth keeps that
    // order among layers of equal depth, such as the planes.
    for (const Object* o : objs)
        if (std::find(layers.begin(), layers.end(), o->rec.Int("layer")) == layers.end())
            layers.push_back(o->rec.Int("layer"));
    std::stable_sort(layers.begin(), layers.end(), [](int64_t a, int64_t c) { return Depth(a) < Depth(c); });

    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
         "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" + Num(height) + "\" fill=\"#1c1c1c\"/>\n";
    s += "<text x=\"12\" y=\"22\" font-family=\"sans-serif\" font-size=\"16\" font-weight=\"bold\" fill=\"#ffffff\">" +
         XmlText(comp.name) + "</text>\n";
    // The legend names the colours drawn: a multi-layer pad shows its top and bottom copper.
    std::vector<int64_t> legend;
    // Holds one legend entry per colour drawn, sorted top layer first, which is the reverse of
    // drawing order; each label's width is estimated at 7 pixels per character.
    for (const Object* o : objs) {
        int64_t layer = o->rec.Int("layer");
        std::vector<int64_t> drawn{layer};
        if (o->kind == PcbAbi::KindPad && layer == PcbAbi::LayerMulti)
            drawn = {PcbAbi::LayerTop, PcbAbi::LayerBottom};
        for (int64_t d : drawn)
            if (std::find(legend.begin(), legend.end(), d) == legend.end())
                legend.push_back(d);
    }
    std::stable_sort(legend.begin(), legend.end(), [](int64_t a, int64_t c) { return Depth(a) > Depth(c); });
    double lx = 12;
    for (int64_t layer : legend) {
        s += "<rect x=\"" + Num(lx) + "\" y=\"34\" width=\"12\" height=\"12\" style=\"fill:" + LayerColour(layer) + "\"/>\n";
        std::string name = LayerName(layer);
        s += "<text x=\"" + Num(lx + 16) + "\" y=\"45\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#dddddd\">" +
             XmlText(name) + "</text>\n";
        lx += 16 + 7.0 * static_cast<double>(name.size()) + 14;
    }
    for (int64_t layer : layers) {
        // Each layer's group is named after the layer and holds its objects in component order;
        // anything that is neither pad nor track is drawn as an arc.
        s += "<g id=\"" + XmlText(LayerName(layer)) + "\">\n";
        for (const Object* o : objs) {
            if (o->rec.Int("layer") != layer)
                continue;
            if (o->kind == PcbAbi::KindPad)
                s += PadPicture(cv, *o, layer);
            else if (o->kind == PcbAbi::KindTrack)
                s += TrackPicture(cv, *o);
            else
                s += ArcPicture(cv, *o);
        }
        s += "</g>\n";
    }
    // A pad under another at the same place (an edge connector's bottom finger under its top
    // one) shows its outline over it.
    std::vector<const Object*> pads;
    // A pad counts as covered when another pad at the same x and y lies on a layer drawn later.
    // Only covered copper pads from the top to the bottom layer get a dashed, unfilled outline.
    // Example: a bottom finger at depth 1 under a top finger at depth 41 gets its outline drawn
    // over the top one.
    for (const Object* o : objs)
        if (o->kind == PcbAbi::KindPad)
            pads.push_back(o);
    auto samePlace = [](const Object* a, const Object* c) {
        return a->rec.Int("x") == c->rec.Int("x") && a->rec.Int("y") == c->rec.Int("y");
    };
    for (const Object* o : pads) {
        const int64_t layer = o->rec.Int("layer");
        bool covered = false;
        for (const Object* other : pads)
            if (other != o && samePlace(o, other) && Depth(other->rec.Int("layer")) > Depth(layer))
                covered = true;
        if (!covered || layer < PcbAbi::LayerTop || layer > PcbAbi::LayerBottom)
            continue;
        const Record& rec = o->rec;
        const std::string outline = std::string(" stroke=\"") + LayerColour(layer) +
                                    "\" stroke-width=\"2\" stroke-dasharray=\"4 3\"";
        s += Shape(cv, static_cast<double>(rec.Int("x")), static_cast<double>(rec.Int("y")),
                   PadXSizeOnLayer(*o, static_cast<uint8_t>(layer)), PadYSizeOnLayer(*o, static_cast<uint8_t>(layer)),
                   PadShapeOnLayer(*o, static_cast<uint8_t>(layer)), PadCRPercentageOnLayer(*o, static_cast<uint8_t>(layer)),
                   rec.Dbl("rotation"), "none", outline.c_str());
    }
    // The document origin over the pads (pad 1 is often at the origin and would hide it), but
    // under the names, in a colour of its own and reaching out beyond a name's dark rim: drawn
    // over a name it struck it through.
    double px = cv.X(ox), py = cv.Y(oy);
    // The cross reaches 14 pixels each way from the origin.
    s += "<path d=\"M " + Num(px - 14) + " " + Num(py) + " H " + Num(px + 14) + " M " + Num(px) + " " + Num(py - 14) +
         " V " + Num(py + 14) + "\" stroke=\"#00e0e0\" stroke-width=\"1.5\" fill=\"none\"/>\n";
    // Pad names on top of everything, each with a dark rim; the names of pads at one place are
    // stacked, first on top.
    for (size_t i = 0; i < pads.size(); ++i) {
        const Record& rec = pads[i]->rec;
        // before counts earlier pads at the same place, and together counts all of them, this pad
        // included. The font is 0.45 of the pad's smaller top side, shared among them and kept
        // within 8 to 16. The stack is centred on the pad: with two pads, the first name moves up
        // 0.55 of a font height and the second moves down.
        size_t before = 0, together = 0;
        for (size_t j = 0; j < pads.size(); ++j)
            if (samePlace(pads[i], pads[j])) {
                ++together;
                if (j < i)
                    ++before;
            }
        double size = cv.L(static_cast<double>(std::min(rec.Int("topXSize"), rec.Int("topYSize"))));
        double font = std::min(std::max(size * 0.45 / static_cast<double>(together), 8.0), 16.0);
        double shift = (static_cast<double>(before) - static_cast<double>(together - 1) / 2) * font * 1.1;
        // font * 0.35 lowers the baseline so the text sits about centred on the pad; paint-order
        // draws the dark stroke under the white fill.
        s += "<text x=\"" + Num(cv.X(static_cast<double>(rec.Int("x")))) + "\" y=\"" +
             Num(cv.Y(static_cast<double>(rec.Int("y"))) + font * 0.35 + shift) +
             "\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"" + Num(font) +
             "\" fill=\"#ffffff\" stroke=\"#101010\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\">" +
             XmlText(rec.Str("name")) + "</text>\n";
    }
    return s + "</svg>\n";
}

}  // namespace tw
