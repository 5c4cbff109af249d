// The wizard base every footprint generator is built on: the packed parameter record in which a
// family form hands over the user's input, the generation sequence that turns it into a component
// of the host's current PCB library, the unit-aware form defaults, the outline drawer and the
// pad-stack step, and the calls back into Padwright.
#pragma once

#include "RT_PCB.h"
#include "SysUtils.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TPcbBoard;
class TPcbPad;

// ---- The parameter record ------------------------------------------------------------------------
//
// Family forms write it field by field and the delegating generators copy it whole into their
// inner generator, so its layout is a format: packed, little-endian, no padding.

#pragma pack(push, 1)

// One pad definition: host layer, sizes on the top, middle and bottom layers, drill, shapes.
struct TPadTemplate {
    uint8_t Layer;
    int32_t TopX;
    int32_t TopY;
    int32_t MidX;
    int32_t MidY;
    int32_t BottomX;
    int32_t BottomY;
    int32_t HoleSize;
    uint8_t TopShape;
    uint8_t MidShape;
    uint8_t BottomShape;
};

inline constexpr int PadMatrixSize = 50;

struct TWizardParams {
    uint8_t Name[256];               // short string: length byte, then up to 255 characters
    int32_t OffsetX;
    int32_t OffsetY;
    uint8_t Technology;              // 0 through hole, 1 surface mount
    uint8_t NamingStyle;             // 0 numeric, 1 alphanumeric
    uint8_t NamingDirection;         // LCC/quad 0 clockwise, 1 counter-clockwise; edge connector 2, 3
    TPadTemplate PadTemplate;        // every pad but the first
    TPadTemplate Pin1Template;       // the first pad
    int32_t Pin1Col;
    int32_t Pin1Row;
    int32_t RowCount;
    int32_t ColCount;
    int32_t PitchX;
    int32_t PitchY;
    uint8_t PadMatrix[PadMatrixSize * PadMatrixSize];  // column c, row r at (c - 1) * 50 + (r - 1)
    int32_t RowOffsetX;
    int32_t RowOffsetY;
    uint8_t Polarised;
    uint8_t OutlineStyle;
    int32_t OutlineWidth;            // 0: no outline
    int32_t OutlineOffset;
};

// One corner of an outline, absolute (board origin included). Draw = 1 draws a track to the next
// point of the list (the last point joins the first); 0 leaves a gap.
struct TOutlinePoint {
    int32_t X;
    int32_t Y;
    uint8_t Draw;
};

#pragma pack(pop)

static_assert(sizeof(TPadTemplate) == 32, "TPadTemplate is 32 bytes");
static_assert(offsetof(TPadTemplate, Layer) == 0, "TPadTemplate.Layer");
static_assert(offsetof(TPadTemplate, TopX) == 1, "TPadTemplate.TopX");
static_assert(offsetof(TPadTemplate, TopY) == 5, "TPadTemplate.TopY");
static_assert(offsetof(TPadTemplate, MidX) == 9, "TPadTemplate.MidX");
static_assert(offsetof(TPadTemplate, MidY) == 13, "TPadTemplate.MidY");
static_assert(offsetof(TPadTemplate, BottomX) == 17, "TPadTemplate.BottomX");
static_assert(offsetof(TPadTemplate, BottomY) == 21, "TPadTemplate.BottomY");
static_assert(offsetof(TPadTemplate, HoleSize) == 25, "TPadTemplate.HoleSize");
static_assert(offsetof(TPadTemplate, TopShape) == 29, "TPadTemplate.TopShape");
static_assert(offsetof(TPadTemplate, MidShape) == 30, "TPadTemplate.MidShape");
static_assert(offsetof(TPadTemplate, BottomShape) == 31, "TPadTemplate.BottomShape");

static_assert(sizeof(TWizardParams) == 2873, "TWizardParams is 2,873 bytes");
static_assert(offsetof(TWizardParams, Name) == 0, "TWizardParams.Name");
static_assert(offsetof(TWizardParams, OffsetX) == 256, "TWizardParams.OffsetX");
static_assert(offsetof(TWizardParams, OffsetY) == 260, "TWizardParams.OffsetY");
static_assert(offsetof(TWizardParams, Technology) == 264, "TWizardParams.Technology");
static_assert(offsetof(TWizardParams, NamingStyle) == 265, "TWizardParams.NamingStyle");
static_assert(offsetof(TWizardParams, NamingDirection) == 266, "TWizardParams.NamingDirection");
static_assert(offsetof(TWizardParams, PadTemplate) == 267, "TWizardParams.PadTemplate");
static_assert(offsetof(TWizardParams, Pin1Template) == 299, "TWizardParams.Pin1Template");
static_assert(offsetof(TWizardParams, Pin1Col) == 331, "TWizardParams.Pin1Col");
static_assert(offsetof(TWizardParams, Pin1Row) == 335, "TWizardParams.Pin1Row");
static_assert(offsetof(TWizardParams, RowCount) == 339, "TWizardParams.RowCount");
static_assert(offsetof(TWizardParams, ColCount) == 343, "TWizardParams.ColCount");
static_assert(offsetof(TWizardParams, PitchX) == 347, "TWizardParams.PitchX");
static_assert(offsetof(TWizardParams, PitchY) == 351, "TWizardParams.PitchY");
static_assert(offsetof(TWizardParams, PadMatrix) == 355, "TWizardParams.PadMatrix");
static_assert(offsetof(TWizardParams, RowOffsetX) == 2855, "TWizardParams.RowOffsetX");
static_assert(offsetof(TWizardParams, RowOffsetY) == 2859, "TWizardParams.RowOffsetY");
static_assert(offsetof(TWizardParams, Polarised) == 2863, "TWizardParams.Polarised");
static_assert(offsetof(TWizardParams, OutlineStyle) == 2864, "TWizardParams.OutlineStyle");
static_assert(offsetof(TWizardParams, OutlineWidth) == 2865, "TWizardParams.OutlineWidth");
static_assert(offsetof(TWizardParams, OutlineOffset) == 2869, "TWizardParams.OutlineOffset");

static_assert(sizeof(TOutlinePoint) == 9, "TOutlinePoint is 9 bytes");
static_assert(offsetof(TOutlinePoint, X) == 0 && offsetof(TOutlinePoint, Y) == 4 &&
              offsetof(TOutlinePoint, Draw) == 8, "TOutlinePoint fields");

// The component name as a short string: cut to 255 characters.
void SetParamsName(TWizardParams& Params, const std::string& Name);
std::string GetParamsName(const TWizardParams& Params);

// ---- Failures ------------------------------------------------------------------------------------

// A footprint that must not be made, or a request that the host did not carry out. The generation
// sequence stops at once, reports the message and makes nothing more.
class EWizardError : public Exception {
public:
    using Exception::Exception;
};

// How the generation sequence reports a refused footprint to the user: an error box captioned
// "Error" by default. Tests put a recorder in its place; answers the previous handler.
using TWizardMessageProc = void (*)(const std::string& Text);
TWizardMessageProc SetWizardMessageProc(TWizardMessageProc Proc);
void ShowWizardMessage(const std::string& Text);

// The texts of those refusals.
extern const char* const SNoPcbLibrary;        // "Cannot find any PCB Library file."
extern const char* const SNameHasSeparator;
extern const char* const SNameBlank;
extern const char* const SFootprintOutOfRange;
extern const char* const SPadwrightMissing;

// ---- Calls back into Padwright -------------------------------------------------------------------

// Padwright's export "RunProcess": runs a host process request. It answers the host's HRESULT
// instead of raising across the module boundary; a caller that ignores the answer sees the
// original signature.
using TRunProcessProc = HRESULT(__stdcall*)(const char* ProcessName, char* Parameters, uint32_t ParamSize,
                                            uint32_t Handle);

// The path of Padwright.dll in this library's own folder.
std::string PadwrightModulePath();
// An export of the already loaded Padwright.dll beside this library; nil when either is missing.
FARPROC FindPadwrightExport(const char* Name);

// Hands one process request to Padwright's RunProcess. Raises EWizardError when Padwright or its
// export cannot be found (nothing is called then) and when the request answers a failure.
void CallRunProcess(const char* ProcessName, char* Parameters, uint16_t ParamSize, int32_t Handle);

// Binds the host PCB API and answers true when the host PCB editor module is not loaded.
bool PcbApiMissing();

// ---- Defaults and coordinates ----------------------------------------------------------------------

// A form default given in mils, in the wizard's unit system: exact in mils; in millimetres cut
// down to a whole tenth of a millimetre. Any other unit value gives -1.
int32_t DefaultCoord(RT_PCB::TUnit Units, float Mils);

// A point computed in 64 bits, before it is known to fit a coordinate.
struct TPoint64 {
    int64_t X;
    int64_t Y;
};

// The range a footprint's coordinates cover, collected before anything is made.
struct TFootprintExtent {
    bool Any = false;
    int64_t MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    void Include(int64_t X, int64_t Y);
    void Include(const TPoint64& P) { Include(P.X, P.Y); }
    // Whether every point moved by (DX, DY) is a 32-bit coordinate.
    bool FitsAt(int64_t DX, int64_t DY) const;
};

// A value known to be a 32-bit coordinate; raises EWizardError otherwise.
int32_t ToCoord(int64_t Value);

// An outline under construction, in 64 bits; turned into TOutlinePoint once it is known to fit.
struct TOutlinePoint64 {
    int64_t X;
    int64_t Y;
    uint8_t Draw;
};
using TOutlinePointList = std::vector<TOutlinePoint>;
using TOutlinePoint64List = std::vector<TOutlinePoint64>;

// ---- The form side -------------------------------------------------------------------------------

// What a generator needs of its family form: the user's input, written into the record.
class IWizardForm {
public:
    virtual void FillParameters(TWizardParams* Params) = 0;

protected:
    ~IWizardForm() = default;
};

// ---- The generator base --------------------------------------------------------------------------

// The board in which the footprint is made: from BeginComponent to EndComponent.
extern TPcbBoard* CurrentBoard;

class TComponentWizard {
public:
    TComponentWizard();
    virtual ~TComponentWizard();
    TComponentWizard(const TComponentWizard&) = delete;
    TComponentWizard& operator=(const TComponentWizard&) = delete;

    TWizardParams Params;

    // Copies the family form's inputs into Params.
    virtual void ReadParameters() = 0;
    // Creates the footprint's pads in the host.
    virtual void CreatePads() = 0;
    // Draws the silkscreen outline; called only when OutlineWidth is not 0.
    virtual void CreateOutline() = 0;
    // Every coordinate the footprint will write, relative to the board origin (the offsets the
    // generator stores included), computed in 64 bits without touching the host.
    virtual void MeasureFootprint(TFootprintExtent& Extent) = 0;

    // The whole run after Finish: nothing when the host PCB editor is absent; otherwise read the
    // form, open a component, make the pads and the outline, zoom. A refused footprint is reported
    // through ShowWizardMessage and nothing (more) is made.
    void Execute();
    void BeginComponent();
    void BuildFootprint();
    void EndComponent();

    // Tracks on the top overlay along a closed list of points, gaps where Draw is 0.
    void CreateOutlineTracks(const TOutlinePointList& Points);
    static TOutlinePointList ToOutlinePoints(const TOutlinePoint64List& Points);

    // Copies the pad's top, middle and bottom sizes and shapes into its per-layer stack and asks
    // for stack mode 1 when they differ.
    static void ApplyPadStack(TPcbPad& Pad);

    // The pad step: one host pad from Template at (X, Y) relative to the board origin, turned by
    // Rotation (none: the host's value stays), named Name (cut to 20 characters). Pad is the
    // generator's reused wrapper.
    void PlacePad(TPcbPad& Pad, const TPadTemplate& Template, int64_t X, int64_t Y, const double* Rotation,
                  const std::string& Name);

    // The board origin of CurrentBoard.
    static int64_t OriginX();
    static int64_t OriginY();

private:
    void CheckFootprint(int64_t OriginX, int64_t OriginY);
};
