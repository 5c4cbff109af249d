// TMetafile: an enhanced metafile, and the checks a metafile file passes before the system reads it.
#include "Graphics.h"

#include "SysText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

PW_BEGIN_CLASS(TMetafile, TGraphic)
PW_END_CLASS()

namespace {

const char* const SInvalidMetafile = "Metafile is not valid";
// The largest metafile file read, as for icons: far beyond any drawing this system records.
constexpr int64_t MaxMetafileSize = 64 * 1024 * 1024;

// ---- What a file may make the player do -----------------------------------------------------
//
// A file is walked as the system's player would play it, keeping what the player keeps: the
// objects in its handle table, the states saved, the world transform, the clipping region and
// the current position, and adding up the work each record makes. This system's canvas records
// pens of a pixel or two, fonts of about 13 pixels, a save or two and shapes of a few hundred
// pixels, a metafile drawn on it adding a world transform; the bounds are far beyond that, and
// keep a play of any file read, at its own size, well under a second.
constexpr int MaxSaveDepth = 64;           // states saved at once
constexpr double MaxPenWidth = 256;        // pixels: a pen's width, as made and as drawn
constexpr double MaxFontSize = 1024;       // pixels: a font's height and width, as made and as drawn
constexpr double MaxWorldScale = 4096;     // a world transform's scale each way, and its inverse
constexpr double MaxDrawingWork = 1 << 28; // the whole play, in the units below

// Work, in units of about a pixel written; each weight follows what the player spends on that
// kind of step. Shapes and lines are measured in pixels of the reference device after the world
// transform; a pen at least two pixels wide is wide.
constexpr double RecordWork = 256;  // any record
constexpr double SaveWork = 16384;  // a save: the whole state of the device context is copied
constexpr double FontWork = 524288; // a font made: a face is found and loaded
constexpr double PixelWork = 1;     // a pixel filled, within the frame; a pixel of a letter's cell
constexpr double LineWork = 16;     // a pixel along a line of a thin pen (not clipped)
constexpr double BitmapWork = 128;  // a pixel of a bitmap a record carries; of a blit's target, within the frame
constexpr double RowWork = 64;      // a row of a filled shape (not clipped)
constexpr double FigureWork = 64;   // a filled polygon, or a wide pen's lines: per segment, per row of all segments
constexpr double CurveWork = 4;     // a curve of a wide pen: per square of the perimeter of its bounds, pen included
constexpr double ClipWork = 4;      // a rectangle of the clipping region, for each record that draws, clips or saves
// A font the file does not make (a stock font, or the one selected on the target), taken to be
// this high in pixels.
constexpr double OtherFontSize = 64;

// The picture frame (0.01 mm) in the pixels of the reference device the header names, each
// edge and the size rounded to the nearest pixel; false when the header's device or frame makes
// no sense. A frame less than a pixel wide or high is refused too: the player stretches the
// frame onto the whole target, and a drawing on such a frame would grow a millionfold.
bool FrameInPixels(const ENHMETAHEADER& H, int& Width, int& Height, double (&Edges)[4])
{
    if (H.szlDevice.cx <= 0 || H.szlDevice.cy <= 0 || H.szlMillimeters.cx <= 0 || H.szlMillimeters.cy <= 0)
        return false;
    const int64_t fw = static_cast<int64_t>(H.rclFrame.right) - H.rclFrame.left;
    const int64_t fh = static_cast<int64_t>(H.rclFrame.bottom) - H.rclFrame.top;
    if (fw < 0 || fh < 0)
        return false;
    // In floating point: frame and device are both outside data, and their product can pass
    // 64 bits.
    const double sx = static_cast<double>(H.szlDevice.cx) / (H.szlMillimeters.cx * 100.0);
    const double sy = static_cast<double>(H.szlDevice.cy) / (H.szlMillimeters.cy * 100.0);
    const double w = std::floor(static_cast<double>(fw) * sx + 0.5);
    const double h = std::floor(static_cast<double>(fh) * sy + 0.5);
    if (w < 1 || h < 1 || w > MaxBitmapPixels || h > MaxBitmapPixels || w * h > static_cast<double>(MaxBitmapPixels))
        return false;
    Width = static_cast<int>(w);
    Height = static_cast<int>(h);
    Edges[0] = std::floor(H.rclFrame.left * sx + 0.5);
    Edges[1] = std::floor(H.rclFrame.top * sy + 0.5);
    Edges[2] = std::floor(H.rclFrame.right * sx + 0.5);
    Edges[3] = std::floor(H.rclFrame.bottom * sy + 0.5);
    return true;
}

// One record of a metafile file: every offset and count it holds is checked against its own
// size, in 64 bits, before anything at them is read.
class TEmfRecord {
public:
    TEmfRecord(const uint8_t* Data, DWORD Size) : FData(Data), FSize(Size) {}
    DWORD Type() const { return U(0); }
    DWORD Size() const { return FSize; }
    const uint8_t* Data() const { return FData; }
    // Count items of ItemSize bytes from Offset on lie inside the record.
    bool Holds(uint64_t Offset, uint64_t Count, uint64_t ItemSize) const
    {
        return Offset <= FSize && Count * ItemSize <= FSize - Offset;
    }
    uint32_t U(size_t Offset) const
    {
        uint32_t v;
        std::memcpy(&v, FData + Offset, 4);
        return v;
    }
    int32_t I(size_t Offset) const { return static_cast<int32_t>(U(Offset)); }
    int16_t S(size_t Offset) const
    {
        int16_t v;
        std::memcpy(&v, FData + Offset, 2);
        return v;
    }
    float F(size_t Offset) const
    {
        float v;
        std::memcpy(&v, FData + Offset, 4);
        return v;
    }

private:
    const uint8_t* FData;
    DWORD FSize;
};

// The usage a monochrome brush's bitmap comes with: one bit a pixel, no colour table.
constexpr uint32_t DibPalMono = 2;

// The pixels of a bitmap a record carries, described by four fields from Fields on (offset and
// size of its header, offset and size of its pixels), or 0 when it is not valid: header, colour
// table and pixels inside the record after its fixed fields (FixedSize bytes), an uncompressed
// format, at most as many pixels as any bitmap read. With Mono (a monochrome brush's own usage)
// the pixels are one bit each, rows in whole 32-bit words, and there is no colour table.
int64_t RecordBitmapPixels(const TEmfRecord& R, size_t FixedSize, size_t Fields, uint32_t Usage, bool Mono = false)
{
    const uint32_t offBmi = R.U(Fields), cbBmi = R.U(Fields + 4), offBits = R.U(Fields + 8), cbBits = R.U(Fields + 12);
    if (Usage != (Mono ? DibPalMono : DIB_RGB_COLORS) || offBmi < FixedSize || offBits < FixedSize ||
        !R.Holds(offBmi, cbBmi, 1) || !R.Holds(offBits, cbBits, 1) || cbBmi < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER h;
    std::memcpy(&h, R.Data() + offBmi, sizeof h);
    const int64_t height = std::abs(static_cast<int64_t>(h.biHeight));
    if (h.biSize < sizeof h || h.biSize > cbBmi || h.biPlanes != 1 || h.biWidth <= 0 || height == 0 ||
        h.biWidth * height > MaxBitmapPixels)
        return 0;
    uint64_t colors = h.biClrUsed;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
        if (colors > (1u << h.biBitCount))
            return 0;
        if (colors == 0)
            colors = 1u << h.biBitCount;
        break;
    case 16:
    case 24:
    case 32:
        break;
    default:
        return 0;
    }
    uint64_t masks = 0;
    if (h.biCompression == BI_BITFIELDS) {
        if (h.biBitCount != 16 && h.biBitCount != 32)
            return 0;
        if (h.biSize == sizeof h)
            masks = 3 * sizeof(DWORD);
    } else if (h.biCompression != BI_RGB) {
        return 0;
    }
    if (Mono) {
        if (h.biBitCount != 1 || h.biCompression != BI_RGB)
            return 0;
        colors = 0;
    }
    const uint64_t stride = (static_cast<uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    if (h.biSize + masks + colors * sizeof(RGBQUAD) > cbBmi || stride * static_cast<uint64_t>(height) > cbBits)
        return 0;
    return h.biWidth * height;
}

// A raster operation that reads the source.
bool UsesSource(DWORD Rop)
{
    return ((Rop >> 2) ^ Rop) & 0x330000;
}

// A rectangle in pixels of the reference device, left of right and above bottom.
struct TBox {
    double Left, Top, Right, Bottom;
    double Width() const { return Right - Left; }
    double Height() const { return Bottom - Top; }
    static TBox Of(double X1, double Y1, double X2, double Y2)
    {
        return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
    }
};

// The lines of a polyline or polygon, added point by point: how many segments, the rows they
// cover (|dy| + 1 each), the pixels along them (the longer side + 1 each) and their bounds.
struct TFigure {
    double Segments = 0, Rows = 0, Pixels = 0;
    TBox Bounds{};
    bool Started = false;
    double FirstX = 0, FirstY = 0, X = 0, Y = 0;

    void Add(double PX, double PY)
    {
        if (!Started) {
            Bounds = {PX, PY, PX, PY};
            FirstX = PX;
            FirstY = PY;
            Started = true;
        } else {
            Segment(PX, PY);
        }
        X = PX;
        Y = PY;
    }
    // The segment back to the first point.
    void Close()
    {
        if (Started)
            Segment(FirstX, FirstY);
    }

private:
    void Segment(double PX, double PY)
    {
        Segments += 1;
        Rows += std::abs(PY - Y) + 1;
        Pixels += std::max(std::abs(PX - X), std::abs(PY - Y)) + 1;
        Bounds = {std::min(Bounds.Left, PX), std::min(Bounds.Top, PY), std::max(Bounds.Right, PX),
                  std::max(Bounds.Bottom, PY)};
    }
};

// A world transform; only scaling and moving, which is all a metafile drawn on a canvas records:
// device x = x * M11 + Dx, device y = y * M22 + Dy.
struct TXform {
    double M11 = 1, M22 = 1, Dx = 0, Dy = 0;
};

// What a state of the device context holds that the checks follow; a save copies it. The pen,
// brush and font are object indexes as records give them. The clipping region is counted as the
// rectangles it may at most have been cut into: bands (runs of rows) and rectangles per band.
struct TDcState {
    TXform Xform;
    uint32_t Pen = ENHMETA_STOCK_OBJECT | BLACK_PEN;
    uint32_t Brush = ENHMETA_STOCK_OBJECT | WHITE_BRUSH;
    uint32_t Font = ENHMETA_STOCK_OBJECT | SYSTEM_FONT;
    double ClipBands = 1, ClipPerBand = 1, ClipRects = 1;
    // The current position, unknown at first (it is the target's) and after text that moves it.
    bool HasPosition = false;
    double X = 0, Y = 0;
    bool UpdateCP = false;
};

// An object a record made in a slot of the handle table; its size is a pen's width or a font's
// height or width, whichever is larger, in logical units.
struct TSlot {
    enum TKind : uint8_t { None, Pen, Brush, Font } Kind = None;
    double Size = 0;
};

// A play of one metafile: every record is checked against its own size, the handle table, the
// reach of the frame (the frame grown by Reach on every side, Reach being four times its larger
// side; widths, heights, radii and offsets are bounded by Reach too), the state the records
// before it left and the bounds above, and then changes that state as the player would. Only
// the kinds the system records for a canvas, or for a metafile drawn on one, are taken.
class TEmfPlay {
public:
    TEmfPlay(DWORD Handles, const TBox& Frame, double Reach)
        : FSlots(Handles), FFrame(Frame), FReach(Reach),
          FLimits{Frame.Left - Reach, Frame.Top - Reach, Frame.Right + Reach, Frame.Bottom + Reach}
    {
    }
    bool Record(const TEmfRecord& R);

private:
    // ---- Coordinates
    bool Inside(double X, double Y) const
    {
        return X >= FLimits.Left && X <= FLimits.Right && Y >= FLimits.Top && Y <= FLimits.Bottom;
    }
    // A point as recorded (not transformed: origins, the brush origin, clipping regions).
    bool RawPoint(const TEmfRecord& R, size_t Offset) const { return Inside(R.I(Offset), R.I(Offset + 4)); }
    // A point in logical units, through the world transform, within reach.
    bool Map(double X, double Y, double& DX, double& DY) const
    {
        DX = X * FState.Xform.M11 + FState.Xform.Dx;
        DY = Y * FState.Xform.M22 + FState.Xform.Dy;
        return Inside(DX, DY);
    }
    bool MapPoint(const TEmfRecord& R, size_t Offset, double& DX, double& DY) const
    {
        return Map(R.I(Offset), R.I(Offset + 4), DX, DY);
    }
    bool MapRect(const TEmfRecord& R, size_t Offset, TBox& Box) const
    {
        double x1, y1, x2, y2;
        if (!MapPoint(R, Offset, x1, y1) || !MapPoint(R, Offset + 8, x2, y2))
            return false;
        Box = TBox::Of(x1, y1, x2, y2);
        return true;
    }
    bool Extent(double V) const { return V >= -FReach && V <= FReach; }
    // How much the world transform enlarges widths and sizes (it is not taken to shrink them).
    double Scale() const { return std::max({1.0, std::abs(FState.Xform.M11), std::abs(FState.Xform.M22)}); }
    // The part of Box within the frame, in pixels.
    double WithinFrame(const TBox& Box) const
    {
        const double w = std::min(Box.Right, FFrame.Right) - std::max(Box.Left, FFrame.Left);
        const double h = std::min(Box.Bottom, FFrame.Bottom) - std::max(Box.Top, FFrame.Top);
        return w > 0 && h > 0 ? w * h : 0;
    }

    // ---- Work
    bool Add(double Work)
    {
        FWork += Work;
        return FWork <= MaxDrawingWork;
    }
    // Drawing: the work and the walk of the clipping region.
    bool Draws(double Work) { return Add(Work + ClipWork * FState.ClipRects); }
    // The width of the pen as drawn, in pixels; false when it is wider than any pen may be.
    bool PenWidth(double& Width) const;
    // The size of the font as drawn, in pixels; false when it is larger than any font may be.
    bool FontSize(double& Size) const;
    // A filled shape: its rows, and its pixels within the frame.
    double Fill(const TBox& Box) const { return PixelWork * WithinFrame(Box) + RowWork * (Box.Height() + 1); }
    bool Curve(const TBox& Box, bool Filled);
    bool Lines(const TFigure& Figure, bool Polygon, double Fills = 0);
    bool Text(const TEmfRecord& R);
    template <typename TRecord>
    bool Blit(const TEmfRecord& R, bool RopRecord, bool StretchRecord);
    bool Spacing(const TEmfRecord& R, uint32_t Offset, uint32_t Count, bool Pairs) const;

    // ---- Objects and states
    // An object index naming a slot of the handle table other than 0 (the metafile's own) that
    // holds an object (Made) or is empty (!Made).
    bool Slot(uint32_t Index, bool Made) const
    {
        return !(Index & ENHMETA_STOCK_OBJECT) && Index >= 1 && Index < FSlots.size() &&
               (FSlots[Index].Kind != TSlot::None) == Made;
    }
    bool Make(uint32_t Index, TSlot::TKind Kind, double Size)
    {
        if (!Slot(Index, false))
            return false;
        FSlots[Index] = {Kind, Size};
        return true;
    }
    bool Select(uint32_t Index);
    bool Delete(uint32_t Index);
    bool Clip(const TEmfRecord& R);
    bool Transform(const TEmfRecord& R, size_t Offset, TXform& Xform) const;
    bool SetTransform(const TXform& Xform);

    std::vector<TSlot> FSlots;
    TBox FFrame;
    double FReach;
    TBox FLimits;
    TDcState FState;
    std::vector<TDcState> FSaved;
    double FWork = 0;
};

bool TEmfPlay::PenWidth(double& Width) const
{
    const uint32_t pen = FState.Pen;
    // Stock pens, and pens of width 0, are a pixel wide whatever the transform.
    const double width = pen & ENHMETA_STOCK_OBJECT ? 0 : FSlots[pen].Size;
    Width = width == 0 ? 1 : width * Scale();
    return Width <= MaxPenWidth;
}

bool TEmfPlay::FontSize(double& Size) const
{
    const uint32_t font = FState.Font;
    Size = (font & ENHMETA_STOCK_OBJECT ? OtherFontSize : FSlots[font].Size) * Scale();
    return Size <= MaxFontSize;
}

// An ellipse, arc, chord, pie or rounded rectangle in Box: the fill, and a thin pen along the
// bounds' perimeter or a wide pen's region built up around it.
bool TEmfPlay::Curve(const TBox& Box, bool Filled)
{
    double pen;
    if (!PenWidth(pen))
        return false;
    const double perimeter = 2 * (Box.Width() + Box.Height()) + (pen < 2 ? 0 : 4 * pen);
    return Draws((Filled ? Fill(Box) : 0) +
                 (pen < 2 ? LineWork * perimeter : CurveWork * perimeter * perimeter));
}

// A polyline, or a polygon (closed): a thin pen's pixels, or a wide pen's region built up
// segment by segment, each joined to all before it; a polygon's filling walks its edges on every
// row they cover. Fills: the work of a shape the lines frame.
bool TEmfPlay::Lines(const TFigure& Figure, bool Polygon, double Fills)
{
    double pen;
    if (!PenWidth(pen))
        return false;
    double work = Fills + (pen < 2 ? LineWork * Figure.Pixels
                                   : FigureWork * Figure.Segments * (Figure.Rows + Figure.Segments * pen));
    if (Polygon)
        work += FigureWork * Figure.Segments * Figure.Rows + Fill(Figure.Bounds);
    return Draws(work);
}

// The spacing of Count letters at Offset (an x and a y for each with Pairs): inside the record,
// the text's whole advance, as drawn, within reach.
bool TEmfPlay::Spacing(const TEmfRecord& R, uint32_t Offset, uint32_t Count, bool Pairs) const
{
    if (!R.Holds(Offset, Count, Pairs ? 8 : 4))
        return false;
    double x = 0, y = 0;
    for (uint32_t i = 0; i < Count; ++i) {
        x += std::abs(static_cast<double>(R.I(Offset + i * (Pairs ? 8 : 4)))) * Scale();
        if (Pairs)
            y += std::abs(static_cast<double>(R.I(Offset + i * 8 + 4))) * Scale();
        if (!Extent(x) || !Extent(y))
            return false;
    }
    return true;
}

// Text: its letters and spacing inside the record, its reference point and rectangle within
// reach, each letter's cell drawn and an opaque rectangle filled.
bool TEmfPlay::Text(const TEmfRecord& R)
{
    if (R.Size() < sizeof(EMREXTTEXTOUTW))
        return false;
    constexpr size_t text = offsetof(EMREXTTEXTOUTW, emrtext);
    const uint32_t chars = R.U(text + offsetof(EMRTEXT, nChars));
    const uint32_t options = R.U(text + offsetof(EMRTEXT, fOptions));
    double x, y, size;
    TBox box{};
    if (!MapPoint(R, text + offsetof(EMRTEXT, ptlReference), x, y) ||
        !R.Holds(R.U(text + offsetof(EMRTEXT, offString)), chars, sizeof(WCHAR)) ||
        ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !MapRect(R, text + offsetof(EMRTEXT, rcl), box)) ||
        !Spacing(R, R.U(text + offsetof(EMRTEXT, offDx)), chars, options & ETO_PDY) || !FontSize(size))
        return false;
    if (FState.UpdateCP)
        FState.HasPosition = false;
    return Draws(PixelWork * (chars * (size + 1) * (size + 1) + (options & ETO_OPAQUE ? WithinFrame(box) : 0)));
}

// A block transfer (bit, stretch, transparent or alpha blit): the target within reach, and the
// source bitmap valid. Only an operation that does not read the source may come without one,
// and then every field about the source is 0 (its transform may be the identity, as recorders
// write it), so the player finds nothing to read.
template <typename TRecord>
bool TEmfPlay::Blit(const TEmfRecord& R, bool RopRecord, bool StretchRecord)
{
    double x, y;
    if (R.Size() < sizeof(TRecord) || !MapPoint(R, offsetof(TRecord, xDest), x, y))
        return false;
    const double cx = R.I(offsetof(TRecord, cxDest)) * FState.Xform.M11;
    const double cy = R.I(offsetof(TRecord, cyDest)) * FState.Xform.M22;
    if (!Extent(cx) || !Extent(cy))
        return false;
    const TBox target = TBox::Of(x, y, x + cx, y + cy);
    if (RopRecord && R.U(offsetof(TRecord, cbBmiSrc)) == 0) {
        constexpr size_t xform = offsetof(TRecord, xformSrc);
        bool zero = true, identity = true;
        for (size_t i = 0; i < 6; ++i) {
            zero = zero && R.U(xform + i * 4) == 0;
            identity = identity && R.F(xform + i * 4) == (i == 0 || i == 3 ? 1.0f : 0.0f);
        }
        bool empty = (zero || identity) && !UsesSource(R.U(offsetof(TRecord, dwRop)));
        for (size_t field : {offsetof(TRecord, xSrc), offsetof(TRecord, ySrc), offsetof(TRecord, crBkColorSrc),
                             offsetof(TRecord, iUsageSrc), offsetof(TRecord, offBmiSrc), offsetof(TRecord, offBitsSrc),
                             offsetof(TRecord, cbBitsSrc)})
            empty = empty && R.U(field) == 0;
        // A stretch's source size follows the fields it shares with a bit blit.
        static_assert(offsetof(EMRSTRETCHBLT, cxSrc) == sizeof(EMRBITBLT), "the source size after the shared fields");
        if (StretchRecord)
            empty = empty && R.U(offsetof(EMRSTRETCHBLT, cxSrc)) == 0 && R.U(offsetof(EMRSTRETCHBLT, cySrc)) == 0;
        return empty && Draws(PixelWork * WithinFrame(target));
    }
    const int64_t pixels = RecordBitmapPixels(R, sizeof(TRecord), offsetof(TRecord, offBmiSrc), R.U(offsetof(TRecord, iUsageSrc)));
    return pixels > 0 && Draws(BitmapWork * (pixels + WithinFrame(target)));
}

bool TEmfPlay::Select(uint32_t Index)
{
    if (Index & ENHMETA_STOCK_OBJECT) {
        switch (Index & ~ENHMETA_STOCK_OBJECT) {
        case WHITE_BRUSH:
        case LTGRAY_BRUSH:
        case GRAY_BRUSH:
        case DKGRAY_BRUSH:
        case BLACK_BRUSH:
        case NULL_BRUSH:
        case DC_BRUSH:
            FState.Brush = Index;
            return true;
        case WHITE_PEN:
        case BLACK_PEN:
        case NULL_PEN:
        case DC_PEN:
            FState.Pen = Index;
            return true;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT:
            FState.Font = Index;
            return true;
        default:
            return false;
        }
    }
    if (!Slot(Index, true))
        return false;
    switch (FSlots[Index].Kind) {
    case TSlot::Pen:
        FState.Pen = Index;
        break;
    case TSlot::Brush:
        FState.Brush = Index;
        break;
    default:
        FState.Font = Index;
        break;
    }
    return true;
}

// An object deleted: one a record made, that neither the state nor a saved state holds (the
// system would keep it while selected, and a restore would select it again).
bool TEmfPlay::Delete(uint32_t Index)
{
    if (!Slot(Index, true))
        return false;
    auto holds = [Index](const TDcState& S) { return S.Pen == Index || S.Brush == Index || S.Font == Index; };
    if (holds(FState) || std::any_of(FSaved.begin(), FSaved.end(), holds))
        return false;
    FSlots[Index] = {};
    return true;
}

// A rectangle excluded or intersected, or a region selected or combined with the clipping
// region. Excluding a rectangle splits at most two bands and adds at most a rectangle to each
// band; combining with a region of N rectangles adds at most 2N bands and N to each band. The
// region a record carries is built a rectangle at a time, each joined to all before it.
bool TEmfPlay::Clip(const TEmfRecord& R)
{
    TDcState& s = FState;
    double made = 0;
    switch (R.Type()) {
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT: {
        TBox box;
        if (R.Size() < sizeof(EMREXCLUDECLIPRECT) || !MapRect(R, 8, box))
            return false;
        if (R.Type() == EMR_EXCLUDECLIPRECT) {
            s.ClipRects = std::min((s.ClipBands + 2) * (s.ClipPerBand + 1), s.ClipRects + 2 * s.ClipPerBand + s.ClipBands + 2);
            s.ClipBands += 2;
            s.ClipPerBand += 1;
        }
        break;
    }
    default: {
        if (R.Size() < offsetof(EMREXTSELECTCLIPRGN, RgnData))
            return false;
        const uint32_t bytes = R.U(offsetof(EMREXTSELECTCLIPRGN, cbRgnData));
        const uint32_t mode = R.U(offsetof(EMREXTSELECTCLIPRGN, iMode));
        constexpr size_t data = offsetof(EMREXTSELECTCLIPRGN, RgnData);
        if (bytes == 0) {
            // No region data resets the clipping.
            if (mode != RGN_COPY)
                return false;
            s.ClipBands = s.ClipPerBand = s.ClipRects = 1;
            break;
        }
        // Region data: a list of rectangles inside the record, each within reach (in device
        // units, as recorded).
        if (mode < RGN_AND || mode > RGN_COPY || !R.Holds(data, bytes, 1) || bytes < sizeof(RGNDATAHEADER))
            return false;
        const uint32_t headerSize = R.U(data), count = R.U(data + 8);
        if (headerSize < sizeof(RGNDATAHEADER) || R.U(data + 4) != RDH_RECTANGLES ||
            uint64_t(headerSize) + uint64_t(count) * sizeof(RECT) > bytes)
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = data + headerSize + i * sizeof(RECT);
            if (!RawPoint(R, at) || !RawPoint(R, at + 8))
                return false;
        }
        made = static_cast<double>(count) * count;
        if (mode == RGN_COPY) {
            s.ClipBands = s.ClipPerBand = s.ClipRects = std::max<double>(count, 1);
        } else {
            s.ClipBands += 2.0 * count;
            s.ClipPerBand += count;
            s.ClipRects = s.ClipBands * s.ClipPerBand;
        }
        break;
    }
    }
    return Add(ClipWork * (made + s.ClipRects));
}

// A transform at Offset: finite, scaling and moving only.
bool TEmfPlay::Transform(const TEmfRecord& R, size_t Offset, TXform& Xform) const
{
    float f[6];
    for (size_t i = 0; i < 6; ++i) {
        f[i] = R.F(Offset + i * 4);
        if (!std::isfinite(f[i]))
            return false;
    }
    if (f[1] != 0 || f[2] != 0)
        return false;
    Xform = {f[0], f[3], f[4], f[5]};
    return true;
}

// The world transform: scaling each way by at least the inverse of the largest scale and at most
// that scale, moving by no more than a coordinate can hold (what it draws is checked as drawn).
bool TEmfPlay::SetTransform(const TXform& Xform)
{
    for (double m : {Xform.M11, Xform.M22})
        if (!(std::abs(m) >= 1 / MaxWorldScale && std::abs(m) <= MaxWorldScale))
            return false;
    for (double d : {Xform.Dx, Xform.Dy})
        if (!(std::abs(d) <= INT32_MAX))
            return false;
    FState.Xform = Xform;
    return true;
}

bool TEmfPlay::Record(const TEmfRecord& R)
{
    if (!Add(RecordWork))
        return false;
    TDcState& s = FState;
    switch (R.Type()) {
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
        return R.Size() >= sizeof(EMRSETBKMODE);
    case EMR_SETTEXTALIGN:
        if (R.Size() < sizeof(EMRSETTEXTALIGN))
            return false;
        s.UpdateCP = R.U(8) & TA_UPDATECP;
        return true;
    case EMR_SETPOLYFILLMODE:
    case EMR_SETARCDIRECTION:
        // Alternate or winding; counter-clockwise or clockwise.
        return R.Size() >= sizeof(EMRSETPOLYFILLMODE) && (R.U(8) == 1 || R.U(8) == 2);
    case EMR_SETMAPMODE:
        // Logical units stay the device's: the transform above is all the scaling there is.
        return R.Size() >= sizeof(EMRSETMAPMODE) && R.U(8) == MM_TEXT;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
        // Without effect in that mode; recorded when a metafile is drawn on a canvas.
        return R.Size() >= sizeof(EMRSETWINDOWEXTEX) && R.I(8) != 0 && R.I(12) != 0 && Extent(R.I(8)) &&
               Extent(R.I(12));
    case EMR_SETBRUSHORGEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
        return R.Size() >= sizeof(EMRSETWINDOWORGEX) && RawPoint(R, 8);
    case EMR_GDICOMMENT:
        // A player copies a comment to a recording, and does nothing else with it.
        return R.Size() >= offsetof(EMRGDICOMMENT, Data) && R.Holds(offsetof(EMRGDICOMMENT, Data), R.U(8), 1);
    case EMR_SETWORLDTRANSFORM: {
        TXform x;
        return R.Size() >= sizeof(EMRSETWORLDTRANSFORM) && Transform(R, 8, x) && SetTransform(x);
    }
    case EMR_MODIFYWORLDTRANSFORM: {
        if (R.Size() < sizeof(EMRMODIFYWORLDTRANSFORM))
            return false;
        const TXform c = s.Xform;
        TXform x;
        switch (R.U(offsetof(EMRMODIFYWORLDTRANSFORM, iMode))) {
        case MWT_IDENTITY:
            return SetTransform(TXform{});
        case MWT_LEFTMULTIPLY:
            return Transform(R, 8, x) && SetTransform({x.M11 * c.M11, x.M22 * c.M22, x.Dx * c.M11 + c.Dx, x.Dy * c.M22 + c.Dy});
        case MWT_RIGHTMULTIPLY:
            return Transform(R, 8, x) && SetTransform({c.M11 * x.M11, c.M22 * x.M22, c.Dx * x.M11 + x.Dx, c.Dy * x.M22 + x.Dy});
        case 4: // MWT_SET
            return Transform(R, 8, x) && SetTransform(x);
        default:
            return false;
        }
    }
    case EMR_SAVEDC:
        if (R.Size() < sizeof(EMRSAVEDC) || FSaved.size() >= static_cast<size_t>(MaxSaveDepth))
            return false;
        FSaved.push_back(s);
        return Add(SaveWork + ClipWork * s.ClipRects);
    case EMR_RESTOREDC: {
        // A level relative to the states this file saved. A positive level names a state of the
        // target's whole stack, the caller's and the player's own saves among them: refused.
        if (R.Size() < sizeof(EMRRESTOREDC))
            return false;
        const int64_t level = R.I(8);
        if (level >= 0 || -level > static_cast<int64_t>(FSaved.size()))
            return false;
        FState = FSaved[FSaved.size() + level];
        FSaved.resize(FSaved.size() + level);
        return true;
    }
    case EMR_MOVETOEX: {
        double x, y;
        if (R.Size() < sizeof(EMRMOVETOEX) || !MapPoint(R, 8, x, y))
            return false;
        s.HasPosition = true;
        s.X = x;
        s.Y = y;
        return true;
    }
    case EMR_LINETO: {
        // From the current position; from an unknown one, from the farthest corner of the reach.
        double x, y;
        if (R.Size() < sizeof(EMRLINETO) || !MapPoint(R, 8, x, y))
            return false;
        TFigure line;
        if (s.HasPosition)
            line.Add(s.X, s.Y);
        else
            line.Add(x - FLimits.Left > FLimits.Right - x ? FLimits.Left : FLimits.Right,
                     y - FLimits.Top > FLimits.Bottom - y ? FLimits.Top : FLimits.Bottom);
        line.Add(x, y);
        s.HasPosition = true;
        s.X = x;
        s.Y = y;
        return Lines(line, false);
    }
    case EMR_SETPIXELV: {
        double x, y;
        return R.Size() >= sizeof(EMRSETPIXELV) && MapPoint(R, 8, x, y) && Draws(PixelWork);
    }
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXTSELECTCLIPRGN:
        return Clip(R);
    case EMR_RECTANGLE: {
        // Filled as a shape, framed by four lines.
        TBox box;
        if (R.Size() < sizeof(EMRRECTANGLE) || !MapRect(R, 8, box))
            return false;
        TFigure edges;
        edges.Add(box.Left, box.Top);
        edges.Add(box.Right, box.Top);
        edges.Add(box.Right, box.Bottom);
        edges.Add(box.Left, box.Bottom);
        edges.Close();
        return Lines(edges, false, Fill(box));
    }
    case EMR_ELLIPSE: {
        TBox box;
        return R.Size() >= sizeof(EMRELLIPSE) && MapRect(R, 8, box) && Curve(box, true);
    }
    case EMR_ROUNDRECT: {
        TBox box;
        return R.Size() >= sizeof(EMRROUNDRECT) && MapRect(R, 8, box) && Extent(R.I(24) * s.Xform.M11) &&
               Extent(R.I(28) * s.Xform.M22) && Curve(box, true);
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE: {
        TBox box;
        double x, y;
        return R.Size() >= sizeof(EMRARC) && MapRect(R, 8, box) && MapPoint(R, 24, x, y) && MapPoint(R, 32, x, y) &&
               Curve(box, R.Type() != EMR_ARC);
    }
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYGON16:
    case EMR_POLYLINE16: {
        const bool shorts = R.Type() == EMR_POLYGON16 || R.Type() == EMR_POLYLINE16;
        const bool polygon = R.Type() == EMR_POLYGON || R.Type() == EMR_POLYGON16;
        constexpr size_t points = offsetof(EMRPOLYLINE, aptl);
        static_assert(points == offsetof(EMRPOLYLINE16, apts), "both kinds hold their points at one offset");
        const uint32_t count = R.Size() >= points ? R.U(24) : 0;
        if (R.Size() < points || !R.Holds(points, count, shorts ? 4 : 8))
            return false;
        TFigure figure;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = points + i * (shorts ? 4 : 8);
            double x, y;
            if (!(shorts ? Map(R.S(at), R.S(at + 2), x, y) : MapPoint(R, at, x, y)))
                return false;
            figure.Add(x, y);
        }
        if (polygon)
            figure.Close();
        return Lines(figure, polygon);
    }
    case EMR_EXTTEXTOUTW:
        return Text(R);
    case EMR_SELECTOBJECT:
        return R.Size() >= sizeof(EMRSELECTOBJECT) && Select(R.U(8));
    case EMR_DELETEOBJECT:
        return R.Size() >= sizeof(EMRDELETEOBJECT) && Delete(R.U(8));
    case EMR_CREATEPEN: {
        if (R.Size() < sizeof(EMRCREATEPEN))
            return false;
        const double width = std::abs(static_cast<double>(R.I(offsetof(EMRCREATEPEN, lopn) + offsetof(LOGPEN, lopnWidth))));
        return width <= MaxPenWidth && Extent(width) && Make(R.U(8), TSlot::Pen, width);
    }
    case EMR_CREATEBRUSHINDIRECT: {
        if (R.Size() < sizeof(EMRCREATEBRUSHINDIRECT))
            return false;
        constexpr size_t lb = offsetof(EMRCREATEBRUSHINDIRECT, lb);
        const uint32_t style = R.U(lb + offsetof(LOGBRUSH32, lbStyle));
        return (style == BS_SOLID || style == BS_NULL ||
                (style == BS_HATCHED && R.U(lb + offsetof(LOGBRUSH32, lbHatch)) <= HS_DIAGCROSS)) &&
               Make(R.U(8), TSlot::Brush, 0);
    }
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_CREATEMONOBRUSH: {
        // A brush of a bitmap: a pattern brush's colour bitmap, or a monochrome brush's.
        static_assert(sizeof(EMRCREATEDIBPATTERNBRUSHPT) == sizeof(EMRCREATEMONOBRUSH), "one layout");
        constexpr size_t fields = offsetof(EMRCREATEDIBPATTERNBRUSHPT, offBmi);
        if (R.Size() < sizeof(EMRCREATEDIBPATTERNBRUSHPT))
            return false;
        const int64_t pixels = RecordBitmapPixels(R, sizeof(EMRCREATEDIBPATTERNBRUSHPT), fields,
                                                  R.U(offsetof(EMRCREATEDIBPATTERNBRUSHPT, iUsage)),
                                                  R.Type() == EMR_CREATEMONOBRUSH);
        return pixels > 0 && Add(BitmapWork * pixels) && Make(R.U(8), TSlot::Brush, 0);
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        constexpr size_t lf = offsetof(EMREXTCREATEFONTINDIRECTW, elfw);
        if (R.Size() < lf + sizeof(LOGFONTW))
            return false;
        const double height = std::abs(static_cast<double>(R.I(lf + offsetof(LOGFONTW, lfHeight))));
        const double width = std::abs(static_cast<double>(R.I(lf + offsetof(LOGFONTW, lfWidth))));
        // A height of 0 asks for the default size.
        const double size = height == 0 ? std::max(OtherFontSize, width) : std::max(height, width);
        return height <= MaxFontSize && width <= MaxFontSize && Extent(size) && Add(FontWork) &&
               Make(R.U(8), TSlot::Font, size);
    }
    case EMR_BITBLT:
        return Blit<EMRBITBLT>(R, true, false);
    case EMR_STRETCHBLT:
        return Blit<EMRSTRETCHBLT>(R, true, true);
    case EMR_TRANSPARENTBLT:
        return Blit<EMRTRANSPARENTBLT>(R, false, false);
    case EMR_ALPHABLEND:
        return Blit<EMRALPHABLEND>(R, false, false);
    default:
        return false;
    }
}

// A metafile file of Size bytes: the header record, then records of at least 8 bytes, each a
// whole number of 32-bit words within the file, the last of them the end record, as many as
// the header counts. Its frame is at least a pixel wide and high, and every record between is
// one the system records for a canvas, taken by a play of the file (above).
bool ValidMetafile(const uint8_t* Data, size_t Size, ENHMETAHEADER& Header, int& Width, int& Height)
{
    constexpr size_t minHeader = offsetof(ENHMETAHEADER, szlMillimeters) + sizeof(SIZEL);
    if (Size < minHeader)
        return false;
    Header = ENHMETAHEADER{};
    std::memcpy(&Header, Data, std::min(Size, sizeof Header));
    if (Header.iType != EMR_HEADER || Header.dSignature != ENHMETA_SIGNATURE || Header.nSize < minHeader ||
        Header.nBytes > Size || Header.nSize > Header.nBytes || Header.nSize % 4 != 0 || Header.nBytes % 4 != 0)
        return false;
    if (Header.nSize < sizeof Header)
        std::memset(reinterpret_cast<uint8_t*>(&Header) + Header.nSize, 0, sizeof Header - Header.nSize);
    // Slot 0 of the handle table is the metafile's own: every recording has at least it.
    const TEmfRecord header(Data, Header.nSize);
    double frame[4];
    if (Header.nHandles < 1 || !header.Holds(Header.offDescription, Header.nDescription, sizeof(WCHAR)) ||
        !header.Holds(Header.offPixelFormat, Header.cbPixelFormat, 1) || !FrameInPixels(Header, Width, Height, frame))
        return false;
    TEmfPlay play(Header.nHandles, TBox{frame[0], frame[1], frame[2], frame[3]}, 4.0 * std::max(Width, Height));
    size_t pos = Header.nSize;
    DWORD records = 1;
    while (pos < Header.nBytes) {
        if (Header.nBytes - pos < 8)
            return false;
        DWORD size;
        std::memcpy(&size, Data + pos + 4, 4);
        if (size < 8 || size % 4 != 0 || size > Header.nBytes - pos)
            return false;
        const TEmfRecord record(Data + pos, size);
        ++records;
        pos += size;
        if (record.Type() == EMR_EOF)
            return pos == Header.nBytes && records == Header.nRecords && size >= sizeof(EMREOF) &&
                   record.Holds(record.U(offsetof(EMREOF, offPalEntries)), record.U(offsetof(EMREOF, nPalEntries)),
                                sizeof(PALETTEENTRY));
        if (!play.Record(record))
            return false;
    }
    return false;
}

// The file of a metafile the system holds, and the checks above on it.
bool ValidMetafile(HENHMETAFILE Handle, int& Width, int& Height)
{
    const UINT size = GetEnhMetaFileBits(Handle, 0, nullptr);
    if (size == 0 || size > MaxMetafileSize)
        return false;
    std::vector<uint8_t> data(size);
    ENHMETAHEADER header;
    return GetEnhMetaFileBits(Handle, size, data.data()) == size && ValidMetafile(data.data(), size, header, Width, Height);
}

} // namespace

void TMetafile::Destroy()
{
    FreeHandle();
    inherited::Destroy();
}

void TMetafile::FreeHandle()
{
    if (FHandle)
        DeleteEnhMetaFile(FHandle);
    FHandle = nullptr;
    FWidth = FHeight = 0;
}

void TMetafile::Assign(TPersistent* Source)
{
    if (!Source) {
        FreeHandle();
        Changed(this);
        return;
    }
    if (auto* m = dynamic_cast<TMetafile*>(Source)) {
        if (m == this)
            return;
        HENHMETAFILE copy = nullptr;
        if (m->FHandle) {
            copy = CopyEnhMetaFileW(m->FHandle, nullptr);
            if (!copy)
                throw EOutOfResources(SysErrorMessage(GetLastError()));
        }
        FreeHandle();
        FHandle = copy;
        FWidth = m->FWidth;
        FHeight = m->FHeight;
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (FHandle)
        PlayEnhMetaFile(ACanvas->Handle(), FHandle, &Rect);
}

void TMetafile::SetHeight(int Value)
{
    if (Value < 0)
        throw EInvalidGraphicOperation("Invalid metafile size");
    if (Value == FHeight)
        return;
    FHeight = Value;
    Changed(this);
}

void TMetafile::SetWidth(int Value)
{
    if (Value < 0)
        throw EInvalidGraphicOperation("Invalid metafile size");
    if (Value == FWidth)
        return;
    FWidth = Value;
    Changed(this);
}

void TMetafile::SetHandle(HENHMETAFILE Value)
try {
    int w = 0, h = 0;
    if (Value && !ValidMetafile(Value, w, h))
        throw EInvalidGraphic(SInvalidMetafile);
    if (Value != FHandle)
        FreeHandle();
    FHandle = Value;
    FWidth = w;
    FHeight = h;
    Changed(this);
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
}

HENHMETAFILE TMetafile::ReleaseHandle()
{
    HENHMETAFILE h = FHandle;
    FHandle = nullptr;
    FWidth = FHeight = 0;
    Changed(this);
    return h;
}

void TMetafile::LoadFromStream(TStream& Stream)
try {
    const int64_t size = Stream.Size() - Stream.Position();
    if (size <= 0 || size > MaxMetafileSize)
        throw EInvalidGraphic(SInvalidMetafile);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    Stream.ReadBuffer(data.data(), static_cast<int32_t>(size));
    ENHMETAHEADER header;
    int w = 0, h = 0;
    if (!ValidMetafile(data.data(), data.size(), header, w, h))
        throw EInvalidGraphic(SInvalidMetafile);
    HENHMETAFILE handle = SetEnhMetaFileBits(header.nBytes, data.data());
    if (!handle)
        throw EInvalidGraphic(SInvalidMetafile);
    FreeHandle();
    FHandle = handle;
    FWidth = w;
    FHeight = h;
    Changed(this);
} catch (const std::bad_alloc&) {
    OutOfMemoryError();
}

void TMetafile::SaveToStream(TStream& Stream)
{
    if (!FHandle)
        return;
    const UINT size = GetEnhMetaFileBits(FHandle, 0, nullptr);
    std::vector<uint8_t> data(size);
    if (size == 0 || GetEnhMetaFileBits(FHandle, size, data.data()) != size)
        throw EInvalidGraphic(SInvalidMetafile);
    Stream.WriteBuffer(data.data(), static_cast<int32_t>(size));
}

