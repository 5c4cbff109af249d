/*
 * Wraps zlib as write-only and read-only TStream classes. TCompressionStream passes each Write
 * through deflate into a 64 KB buffer and writes each filled stretch to the destination; Finish
 * ends the deflate stream. TDecompressionStream refills its inflater's 64 KB buffer from the
 * source and inflates into the caller's buffer. Decompression streams hand one spare inflater on
 * through an atomic slot: Init takes it, and Destroy leaves its own there unless
 * FreeSpareInflateState has turned keeping off. g_inflaters counts the inflaters alive, and
 * ZCompress compresses a whole buffer in one call.
 */
#include "ZLibStreams.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

constexpr size_t BufferSize = 65536;

// Default, and any value not listed, maps to Z_DEFAULT_COMPRESSION.
int ZLevel(TCompressionLevel Level)
{
    switch (Level) {
    case TCompressionLevel::None:
        return Z_NO_COMPRESSION;
    case TCompressionLevel::Fastest:
        return Z_BEST_SPEED;
    case TCompressionLevel::Max:
        return Z_BEST_COMPRESSION;
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

// Prefers the stream's own message, which can be more specific; without one, uses zlib's generic
// text for the code.
std::string ZMessage(const z_stream& z, int code)
{
    if (z.msg)
        return z.msg;
    return zError(code);
}

} // namespace

// An inflater with its input buffer. A freed decompression stream leaves its own here for the
// next: a form reads each picture through a stream of its own, and a fresh inflater costs a
// 32 KB window, the buffer and their clearing every time.
struct TInflateState {
    z_stream Z{};
    std::vector<uint8_t> Buffer;
};

namespace {

// Holds at most one spare inflater. Every take and leave goes through exchange, so two streams can
// never take the same state.
std::atomic<TInflateState*> g_spareInflate{nullptr};
// Off once a picture unit has ended: an inflater left after that would outlive the library.
std::atomic<bool> g_keepSpare{true};
std::atomic<int> g_inflaters{0};

// Accepts null, so callers can pass whatever exchange returned. The counter drops once for each
// state that is really freed.
void FreeInflateState(TInflateState* State)
{
    if (!State)
        return;
    inflateEnd(&State->Z);
    delete State;
    --g_inflaters;
}

} // namespace

void FreeSpareInflateState()
{
    g_keepSpare = false;
    // Exchange empties the slot before freeing, so a later Init can never pick up a freed state.
    FreeInflateState(g_spareInflate.exchange(nullptr));
}

void KeepSpareInflateState()
{
    g_keepSpare = true;
}

int InflaterCount()
{
    return g_inflaters;
}

// ---- TCompressionStream --------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TCompressionStream, TStream)
PW_END_CLASS()

void TCompressionStream::Init(TCompressionLevel Level, TStream& Dest)
{
    FDest = &Dest;
    FBuffer.resize(BufferSize);
    // On a failed deflateInit the z_stream is deleted and FZ reset to null, so Destroy skips the
    // deflate cleanup.
    FZ = new z_stream{};
    int r = deflateInit(FZ, ZLevel(Level));
    if (r != Z_OK) {
        delete FZ;
        FZ = nullptr;
        throw ECompressionError(zError(r));
    }
}

void TCompressionStream::Destroy()
{
    if (FZ) {
        // Failures in Finish are swallowed so that Destroy still releases the deflater and its
        // memory.
        try {
            Finish();
        } catch (...) {
        }
        deflateEnd(FZ);
        delete FZ;
        FZ = nullptr;
    }
    inherited::Destroy();
}

void TCompressionStream::Flush(int Mode)
{
    // Each pass offers deflate the whole buffer and writes whatever it produced. Z_BUF_ERROR only
    // means no progress was possible, for example nothing was pending, so it is not treated as a
    // failure.
    for (;;) {
        FZ->next_out = FBuffer.data();
        FZ->avail_out = static_cast<uInt>(FBuffer.size());
        int r = deflate(FZ, Mode);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
            throw ECompressionError(ZMessage(*FZ, r));
        size_t produced = FBuffer.size() - FZ->avail_out;
        if (produced)
            FDest->WriteBuffer(FBuffer.data(), static_cast<int32_t>(produced));
        // With Z_FINISH the loop runs until the stream end. Otherwise a full buffer (avail_out 0)
        // may hide more pending output, so it loops again. For example, 200 KB of incompressible
        // input fills the buffer several times before avail_in reaches 0 with space left over.
        if (Mode == Z_FINISH ? r == Z_STREAM_END : (FZ->avail_in == 0 && FZ->avail_out != 0))
            return;
    }
}

void TCompressionStream::Finish()
{
    // Returns at once when already finished or when there is no deflater, so both Destroy and the
    // caller can call it.
    if (FFinished || !FZ)
        return;
    // With no input, Z_FINISH only drains pending output and writes the stream trailer.
    FZ->next_in = nullptr;
    FZ->avail_in = 0;
    Flush(Z_FINISH);
    FFinished = true;
}

int32_t TCompressionStream::Read(void*, int32_t)
{
    throw ECompressionError("Invalid stream operation");
}

int32_t TCompressionStream::Write(const void* Buffer, int32_t Count)
{
    if (FFinished)
        throw ECompressionError("Invalid stream operation");
    // A zero or negative count writes nothing and reports 0.
    if (Count <= 0)
        return 0;
    FZ->next_in = static_cast<Bytef*>(const_cast<void*>(Buffer));
    FZ->avail_in = static_cast<uInt>(Count);
    Flush(Z_NO_FLUSH);
    // Counts uncompressed bytes accepted; Seek(0, soCurrent) reports this total.
    FTotalIn += Count;
    return Count;
}

int64_t TCompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    if (Offset == 0 && Origin == soCurrent)
        return FTotalIn;
    throw ECompressionError("Invalid stream operation");
}

// ---- TDecompressionStream ------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TDecompressionStream, TStream)
PW_END_CLASS()

void TDecompressionStream::Init(TStream& Source)
{
    FSource = &Source;
    // Takes the spare if there is one. inflateReset clears its earlier stream but keeps its
    // allocations; if the reset fails, that spare is freed and a fresh inflater is made instead.
    if (TInflateState* spare = g_spareInflate.exchange(nullptr)) {
        if (inflateReset(&spare->Z) == Z_OK)
            FState = spare;
        else
            FreeInflateState(spare);
    }
    if (!FState) {
        // The unique_ptr frees the state if inflateInit fails and throws. The count rises only
        // after a successful init.
        std::unique_ptr<TInflateState> state(new TInflateState);
        state->Buffer.resize(BufferSize);
        int r = inflateInit(&state->Z);
        if (r != Z_OK)
            throw EDecompressionError(zError(r));
        FState = state.release();
        ++g_inflaters;
    }
    FZ = &FState->Z;
}

void TDecompressionStream::Destroy()
{
    if (FState) {
        // What was read ahead of the compressed data belongs to the source's next reader.
        if (FZ->avail_in) {
            try {
                // Moves the source back by the input read but not consumed. Failures are ignored,
                // because Destroy must go on.
                FSource->Seek(-static_cast<int64_t>(FZ->avail_in), soCurrent);
            } catch (...) {
            }
        }
        // Nothing of this stream's data may reach the next one's reader.
        FZ->next_in = nullptr;
        FZ->avail_in = 0;
        // When keeping, this stream's state goes into the slot and whatever it displaces is freed
        // (possibly null). When not keeping, this state itself is freed.
        FreeInflateState(g_keepSpare ? g_spareInflate.exchange(FState) : FState);
        FState = nullptr;
        FZ = nullptr;
    }
    inherited::Destroy();
}

int32_t TDecompressionStream::Read(void* Buffer, int32_t Count)
{
    // After Z_STREAM_END, every read answers 0.
    if (Count <= 0 || FEnded)
        return 0;
    FZ->next_out = static_cast<Bytef*>(Buffer);
    FZ->avail_out = static_cast<uInt>(Count);
    while (FZ->avail_out) {
        // Refills only once inflate has consumed all the input it was given.
        if (FZ->avail_in == 0) {
            std::vector<uint8_t>& buffer = FState->Buffer;
            int32_t got = FSource->Read(buffer.data(), static_cast<int32_t>(buffer.size()));
            if (got <= 0)
                break; // truncated: the caller's ReadBuffer reports the short read
            FZ->next_in = buffer.data();
            FZ->avail_in = static_cast<uInt>(got);
        }
        int r = inflate(FZ, Z_NO_FLUSH);
        // Stops at the stream end even with output space left. Unused input stays in avail_in for
        // Destroy to give back.
        if (r == Z_STREAM_END) {
            FEnded = true;
            break;
        }
        if (r != Z_OK)
            throw EDecompressionError(ZMessage(*FZ, r));
    }
    // For example, Count 100 with 30 bytes of space left gives 70 bytes read.
    int32_t done = Count - static_cast<int32_t>(FZ->avail_out);
    FTotalOut += done;
    return done;
}

int32_t TDecompressionStream::Write(const void*, int32_t)
{
    throw EDecompressionError("Invalid stream operation");
}

int64_t TDecompressionStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    // soEnd yields -1, which is always below FTotalOut, so it throws like any backward seek.
    // Example: at 10, Seek(5, soCurrent) targets 15 and reads and discards 5 bytes.
    int64_t target = Origin == soCurrent ? FTotalOut + Offset : Origin == soBeginning ? Offset : -1;
    if (target < FTotalOut)
        throw EDecompressionError("Invalid stream operation");
    uint8_t skip[4096];
    while (FTotalOut < target) {
        int32_t want = static_cast<int32_t>(std::min<int64_t>(sizeof skip, target - FTotalOut));
        // A short read ends the skipping; the answer is the position actually reached.
        if (Read(skip, want) != want)
            break;
    }
    return FTotalOut;
}

std::vector<uint8_t> ZCompress(const void* Data, size_t Size, int Level)
{
    // compressBound gives the worst-case size. compress2 writes the real length back into bound,
    // and resize trims the buffer to it.
    uLongf bound = compressBound(static_cast<uLong>(Size));
    std::vector<uint8_t> out(bound);
    int r = compress2(out.data(), &bound, static_cast<const Bytef*>(Data), static_cast<uLong>(Size), Level);
    if (r != Z_OK)
        throw ECompressionError(zError(r));
    out.resize(bound);
    return out;
}
