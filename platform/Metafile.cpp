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

private:
    const uint8_t* FData;
    DWORD FSize;
};

// What the records of one metafile are checked against: the size of its handle table, and how
// far its drawing may reach in the units it is recorded in (pixels of the reference device): the
// frame grown by Reach on every side, Reach being four times the frame's larger side. Widths,
// heights, radii and offsets are bounded by Reach.
struct TEmfLimits {
    DWORD Handles;
    int64_t Left, Top, Right, Bottom, Reach;

    bool Point(int64_t X, int64_t Y) const { return X >= Left && X <= Right && Y >= Top && Y <= Bottom; }
    bool Point(const TEmfRecord& R, size_t Offset) const { return Point(R.I(Offset), R.I(Offset + 4)); }
    bool Rect(const TEmfRecord& R, size_t Offset) const { return Point(R, Offset) && Point(R, Offset + 8); }
    bool Extent(int64_t V) const { return V >= -Reach && V <= Reach; }
    // Count points of 8 bytes (or two 16-bit coordinates when Short) from Offset on.
    bool Points(const TEmfRecord& R, uint64_t Offset, uint64_t Count, bool Short) const
    {
        if (!R.Holds(Offset, Count, Short ? 4 : 8))
            return false;
        for (uint64_t i = 0; i < Count; ++i) {
            const size_t at = static_cast<size_t>(Offset + i * (Short ? 4 : 8));
            if (!(Short ? Point(R.S(at), R.S(at + 2)) : Point(R, at)))
                return false;
        }
        return true;
    }
    // An object index: a slot of the handle table other than 0 (the metafile's own), or, where
    // a stock object may stand, a stock object's number with the top bit set.
    bool Object(uint32_t Index, bool Stock) const
    {
        if (Index & ENHMETA_STOCK_OBJECT)
            return Stock && (Index & ~ENHMETA_STOCK_OBJECT) <= STOCK_LAST;
        return Index >= 1 && Index < Handles;
    }
    // Region data of Bytes bytes at Offset: a list of rectangles inside it, each within reach.
    bool Region(const TEmfRecord& R, size_t Offset, uint32_t Bytes) const
    {
        if (!R.Holds(Offset, Bytes, 1) || Bytes < sizeof(RGNDATAHEADER))
            return false;
        const uint32_t headerSize = R.U(Offset), count = R.U(Offset + 8);
        if (headerSize < sizeof(RGNDATAHEADER) || R.U(Offset + 4) != RDH_RECTANGLES ||
            uint64_t(headerSize) + uint64_t(count) * sizeof(RECT) > Bytes)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            if (!Rect(R, Offset + headerSize + i * sizeof(RECT)))
                return false;
        return true;
    }
    // The spacing of Count letters at Offset (an x and a y for each with Pairs): inside the
    // record, the text's whole advance within reach.
    bool Spacing(const TEmfRecord& R, uint32_t Offset, uint32_t Count, bool Pairs) const
    {
        if (!R.Holds(Offset, Count, Pairs ? 8 : 4))
            return false;
        int64_t x = 0, y = 0;
        for (uint32_t i = 0; i < Count; ++i) {
            x += std::abs(static_cast<int64_t>(R.I(Offset + i * (Pairs ? 8 : 4))));
            if (Pairs)
                y += std::abs(static_cast<int64_t>(R.I(Offset + i * 8 + 4)));
            if (!Extent(x) || !Extent(y))
                return false;
        }
        return true;
    }
};

// A bitmap a record carries, described by four fields from Fields on (offset and size of its
// header, offset and size of its pixels): header, colour table and pixels inside the record,
// an uncompressed format, at most as many pixels as any bitmap read.
bool ValidRecordBitmap(const TEmfRecord& R, size_t Fields, uint32_t Usage)
{
    const uint32_t offBmi = R.U(Fields), cbBmi = R.U(Fields + 4), offBits = R.U(Fields + 8), cbBits = R.U(Fields + 12);
    if (Usage != DIB_RGB_COLORS || !R.Holds(offBmi, cbBmi, 1) || !R.Holds(offBits, cbBits, 1) ||
        cbBmi < sizeof(BITMAPINFOHEADER))
        return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, R.Data() + offBmi, sizeof h);
    const int64_t height = std::abs(static_cast<int64_t>(h.biHeight));
    if (h.biSize < sizeof h || h.biSize > cbBmi || h.biPlanes != 1 || h.biWidth <= 0 || height == 0 ||
        h.biWidth * height > MaxBitmapPixels)
        return false;
    uint64_t colors = h.biClrUsed;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
        if (colors > (1u << h.biBitCount))
            return false;
        if (colors == 0)
            colors = 1u << h.biBitCount;
        break;
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    uint64_t masks = 0;
    if (h.biCompression == BI_BITFIELDS) {
        if (h.biBitCount != 16 && h.biBitCount != 32)
            return false;
        if (h.biSize == sizeof h)
            masks = 3 * sizeof(DWORD);
    } else if (h.biCompression != BI_RGB) {
        return false;
    }
    const uint64_t stride = (static_cast<uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    return h.biSize + masks + colors * sizeof(RGBQUAD) <= cbBmi && stride * static_cast<uint64_t>(height) <= cbBits;
}

// A raster operation that reads the source.
bool UsesSource(DWORD Rop)
{
    return ((Rop >> 2) ^ Rop) & 0x330000;
}

// A block transfer (bit, stretch, transparent or alpha blit): the target within reach, and the
// source bitmap, when there is one, valid. Only an operation that does not read the source may
// come without one.
template <typename TRecord>
bool ValidBlit(const TEmfRecord& R, const TEmfLimits& L, bool RopRecord)
{
    if (R.Size() < sizeof(TRecord) || !L.Point(R, offsetof(TRecord, xDest)) ||
        !L.Extent(R.I(offsetof(TRecord, cxDest))) || !L.Extent(R.I(offsetof(TRecord, cyDest))))
        return false;
    if (RopRecord && R.U(offsetof(TRecord, cbBmiSrc)) == 0)
        return R.U(offsetof(TRecord, cbBitsSrc)) == 0 && !UsesSource(R.U(offsetof(TRecord, dwRop)));
    return ValidRecordBitmap(R, offsetof(TRecord, offBmiSrc), R.U(offsetof(TRecord, iUsageSrc)));
}

// The records the system writes when a canvas's drawing, or a control's painting on it, is
// recorded, each checked against its own size and the limits; any other kind is refused. None
// of them scales (no mapping mode, extents or world transform): logical units stay the reference
// device's pixels, so the limits hold for what is drawn.
bool ValidRecord(const TEmfRecord& R, const TEmfLimits& L)
{
    switch (R.Type()) {
    case EMR_SAVEDC:
        return R.Size() >= sizeof(EMRSAVEDC);
    case EMR_SETBKMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_RESTOREDC:
        return R.Size() >= sizeof(EMRSETBKMODE);
    case EMR_SETBRUSHORGEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX:
    case EMR_LINETO:
        return R.Size() >= sizeof(EMRLINETO) && L.Point(R, 8);
    case EMR_SETPIXELV:
        return R.Size() >= sizeof(EMRSETPIXELV) && L.Point(R, 8);
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        return R.Size() >= sizeof(EMRELLIPSE) && L.Rect(R, 8);
    case EMR_ROUNDRECT:
        return R.Size() >= sizeof(EMRROUNDRECT) && L.Rect(R, 8) && L.Extent(R.I(24)) && L.Extent(R.I(28));
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
        return R.Size() >= sizeof(EMRARC) && L.Rect(R, 8) && L.Point(R, 24) && L.Point(R, 32);
    case EMR_POLYGON:
    case EMR_POLYLINE:
        return R.Size() >= offsetof(EMRPOLYLINE, aptl) && L.Points(R, offsetof(EMRPOLYLINE, aptl), R.U(24), false);
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
        return R.Size() >= offsetof(EMRPOLYLINE16, apts) && L.Points(R, offsetof(EMRPOLYLINE16, apts), R.U(24), true);
    case EMR_EXTTEXTOUTW: {
        if (R.Size() < sizeof(EMREXTTEXTOUTW))
            return false;
        constexpr size_t text = offsetof(EMREXTTEXTOUTW, emrtext);
        const uint32_t chars = R.U(text + offsetof(EMRTEXT, nChars));
        const uint32_t options = R.U(text + offsetof(EMRTEXT, fOptions));
        return L.Point(R, text + offsetof(EMRTEXT, ptlReference)) &&
               R.Holds(R.U(text + offsetof(EMRTEXT, offString)), chars, sizeof(WCHAR)) &&
               (!(options & (ETO_OPAQUE | ETO_CLIPPED)) || L.Rect(R, text + offsetof(EMRTEXT, rcl))) &&
               L.Spacing(R, R.U(text + offsetof(EMRTEXT, offDx)), chars, options & ETO_PDY);
    }
    case EMR_SELECTOBJECT:
        return R.Size() >= sizeof(EMRSELECTOBJECT) && L.Object(R.U(8), true);
    case EMR_DELETEOBJECT:
        return R.Size() >= sizeof(EMRDELETEOBJECT) && L.Object(R.U(8), false);
    case EMR_CREATEPEN:
        return R.Size() >= sizeof(EMRCREATEPEN) && L.Object(R.U(8), false) &&
               L.Extent(R.I(offsetof(EMRCREATEPEN, lopn) + offsetof(LOGPEN, lopnWidth)));
    case EMR_CREATEBRUSHINDIRECT: {
        if (R.Size() < sizeof(EMRCREATEBRUSHINDIRECT))
            return false;
        constexpr size_t lb = offsetof(EMRCREATEBRUSHINDIRECT, lb);
        const uint32_t style = R.U(lb + offsetof(LOGBRUSH32, lbStyle));
        return L.Object(R.U(8), false) &&
               (style == BS_SOLID || style == BS_NULL ||
                (style == BS_HATCHED && R.U(lb + offsetof(LOGBRUSH32, lbHatch)) <= HS_DIAGCROSS));
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        constexpr size_t lf = offsetof(EMREXTCREATEFONTINDIRECTW, elfw);
        return R.Size() >= lf + sizeof(LOGFONTW) && L.Object(R.U(8), false) &&
               L.Extent(R.I(lf + offsetof(LOGFONTW, lfHeight))) && L.Extent(R.I(lf + offsetof(LOGFONTW, lfWidth)));
    }
    case EMR_EXTSELECTCLIPRGN: {
        if (R.Size() < offsetof(EMREXTSELECTCLIPRGN, RgnData))
            return false;
        const uint32_t bytes = R.U(offsetof(EMREXTSELECTCLIPRGN, cbRgnData));
        // No region data resets the clipping.
        return bytes == 0 ? R.U(offsetof(EMREXTSELECTCLIPRGN, iMode)) == RGN_COPY
                          : L.Region(R, offsetof(EMREXTSELECTCLIPRGN, RgnData), bytes);
    }
    case EMR_BITBLT:
        return ValidBlit<EMRBITBLT>(R, L, true);
    case EMR_STRETCHBLT:
        return ValidBlit<EMRSTRETCHBLT>(R, L, true);
    case EMR_TRANSPARENTBLT:
        return ValidBlit<EMRTRANSPARENTBLT>(R, L, false);
    case EMR_ALPHABLEND:
        return ValidBlit<EMRALPHABLEND>(R, L, false);
    default:
        return false;
    }
}

// A metafile file of Size bytes: the header record, then records of at least 8 bytes, each a
// whole number of 32-bit words within the file, the last of them the end record, as many as
// the header counts. Its frame is at least a pixel wide and high, and every record between is
// one the system records for a canvas, valid against its own size and the header's limits.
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
    const int64_t reach = 4 * static_cast<int64_t>(std::max(Width, Height));
    const TEmfLimits limits{Header.nHandles,
                            static_cast<int64_t>(frame[0]) - reach,
                            static_cast<int64_t>(frame[1]) - reach,
                            static_cast<int64_t>(frame[2]) + reach,
                            static_cast<int64_t>(frame[3]) + reach,
                            reach};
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
        if (!ValidRecord(record, limits))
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

