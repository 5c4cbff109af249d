// zlib streams as the class library's distribution wraps them: a compressor that deflates what
// is written into a destination stream, and a decompressor that inflates what it reads from a
// source stream. The real zlib does the work.
#pragma once

#include "Classes.h"

#include <cstdint>
#include <vector>

struct z_stream_s;

PW_EXCEPTION_CLASS(EZLibError, Exception)
PW_EXCEPTION_CLASS(ECompressionError, EZLibError)
PW_EXCEPTION_CLASS(EDecompressionError, EZLibError)

// The class library names these clNone ... clMax; scoped here, beside the colour constants.
enum class TCompressionLevel { None, Fastest, Default, Max };

// Write-only. The compressed data is complete once Finish has run (Free finishes too, but
// swallows a failure there, so callers that care call Finish).
class TCompressionStream : public TStream {
    PW_DECLARE_CLASS(TCompressionStream, TStream)

    static TCompressionStream* Create(TCompressionLevel Level, TStream& Dest)
    {
        return Construct<TCompressionStream>(Level, Dest);
    }
    void Init(TCompressionLevel Level, TStream& Dest);
    void Destroy() override;
    void Finish();

    int32_t Read(void* Buffer, int32_t Count) override;      // ECompressionError
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override; // only (0, soCurrent): bytes written
    int64_t Remaining() override { return -1; }

private:
    void Flush(int Mode);
    TStream* FDest = nullptr;
    z_stream_s* FZ = nullptr;
    std::vector<uint8_t> FBuffer;
    int64_t FTotalIn = 0;
    bool FFinished = false;
};

// Read-only. Reading past the end of the compressed data answers fewer bytes; corrupt data
// raises EDecompressionError. Freeing it puts the source back just behind the data it used.
class TDecompressionStream : public TStream {
    PW_DECLARE_CLASS(TDecompressionStream, TStream)

    static TDecompressionStream* Create(TStream& Source) { return Construct<TDecompressionStream>(Source); }
    void Init(TStream& Source);
    void Destroy() override;

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override; // EDecompressionError
    // Forward from the current position (by reading), or (0, soCurrent): bytes read.
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    // Unknown until inflated: sizes stated in the data are bounded by their readers instead.
    int64_t Remaining() override { return -1; }

private:
    TStream* FSource = nullptr;
    struct TInflateState* FState = nullptr;  // the inflater and its input buffer
    z_stream_s* FZ = nullptr;                // FState's inflater
    int64_t FTotalOut = 0;
    bool FEnded = false;
};

// Frees the inflater that the last decompression stream left for the next one, and keeps none
// from then on (the picture units call it when they end).
void FreeSpareInflateState();
// Keeps the inflater of a freed decompression stream for the next one again (the picture units'
// start).
void KeepSpareInflateState();
// The inflaters alive, in streams or kept for the next one.
int InflaterCount();

// Whole-buffer helpers.
std::vector<uint8_t> ZCompress(const void* Data, size_t Size, int Level = 9);
