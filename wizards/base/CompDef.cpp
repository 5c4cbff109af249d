/*
 * Holds the shared machinery of the footprint wizards. It covers the packed name field, a
 * swappable message handler, lookups of Padwright's exports beside this library, and unit-aware
 * defaults with a 64-bit extent check. Execute drives a fixed order: read the form, validate the
 * name and extent, open a component in a PCB library, build pads and outline, then zoom.
 * CurrentBoard is shared state that exists only between BeginComponent and EndComponent, and every
 * failure path frees it. PlacePad, ApplyPadStack and CreateOutlineTracks are the steps the
 * subclasses' CreatePads and CreateOutline call to make host objects.
 */
#include "CompDef.h"

#include "PCBProcs.h"
#include "Pcbclass.h"
#include "Rt_Param.h"
#include "Rt_Units.h"
#include "Rt_Util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

// ---- Texts ---------------------------------------------------------------------------------------

const char* const SNoPcbLibrary = "Cannot find any PCB Library file.";
const char* const SNameHasSeparator =
    "The component name must not contain the character \"|\". Please choose another name.";
const char* const SNameBlank = "The component name must not be empty or only spaces. Please enter a name.";
const char* const SFootprintOutOfRange =
    "The footprint is too large: its coordinates leave the range of the PCB editor. "
    "Please reduce the number of pads or the distances.";
const char* const SPadwrightMissing = "Cannot find Padwright.dll or its export RunProcess beside this wizard.";

// ---- The parameter record ------------------------------------------------------------------------

void SetParamsName(TWizardParams& Params, const std::string& Name)
{
    // Cuts to the 255 characters a length byte can count: a 300-character name stores 255 and its
    // first 255 characters. Bytes after the copied ones keep whatever they held before.
    size_t n = Name.size() < 255 ? Name.size() : 255;
    Params.Name[0] = static_cast<uint8_t>(n);
    std::memcpy(Params.Name + 1, Name.data(), n);
}

std::string GetParamsName(const TWizardParams& Params)
{
    // The length byte alone decides how much is read, so a name of length 0 gives an empty string.
    return std::string(reinterpret_cast<const char*>(Params.Name) + 1, Params.Name[0]);
}

// ---- Messages ------------------------------------------------------------------------------------

namespace {

void ShowInErrorBox(const std::string& Text)
{
    ShowErrorMessage(Text);
}

// The handler every refusal goes through; it starts as the error box and is replaced only through
// SetWizardMessageProc.
TWizardMessageProc g_messageProc = ShowInErrorBox;

}  // namespace

TWizardMessageProc SetWizardMessageProc(TWizardMessageProc Proc)
{
    TWizardMessageProc previous = g_messageProc;
    // A null Proc restores the error box instead of leaving no handler, so ShowWizardMessage can
    // always call through.
    g_messageProc = Proc ? Proc : ShowInErrorBox;
    return previous;
}

void ShowWizardMessage(const std::string& Text)
{
    g_messageProc(Text);
}

// ---- Calls back into Padwright -------------------------------------------------------------------

std::string PadwrightModulePath()
{
    // Takes the folder of this library's own module file, keeping the trailing separator. A path
    // with neither slash gives an empty folder and the bare file name.
    std::string path = GetModuleFileNameText(HInstance());
    size_t slash = path.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + "Padwright.dll";
}

FARPROC FindPadwrightExport(const char* Name)
{
    // Padwright loaded this library from its own folder; the library never loads Padwright.
    HMODULE module = GetModuleHandleA(PadwrightModulePath().c_str());
    // GetModuleHandleA only finds an already loaded module, so a Padwright that is not loaded
    // gives null here and no export.
    if (!module)
        return nullptr;
    return GetProcAddress(module, Name);
}

void CallRunProcess(const char* ProcessName, char* Parameters, uint16_t ParamSize, int32_t Handle)
{
    // Looked up on every call, so a missing export is reported each time rather than remembered.
    auto runProcess = reinterpret_cast<TRunProcessProc>(FindPadwrightExport("RunProcess"));
    if (!runProcess)
        throw EWizardError(SPadwrightMissing);
    // The 16-bit size is widened to the export's 32-bit parameter and the signed handle is
    // reinterpreted as unsigned.
    HRESULT hr = runProcess(ProcessName, Parameters, ParamSize, static_cast<uint32_t>(Handle));
    if (FAILED(hr)) {
        char code[16];
        // Formats the failure code as eight uppercase hex digits, for example 0x80004005, for the
        // message text.
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
        throw EWizardError(std::string("The PCB editor could not run \"") + ProcessName + "\" (" + code + ").");
    }
}

bool PcbApiMissing()
{
    // Loading first ensures the module variable reflects the host before it is tested.
    LoadPcbApi();
    return PcbApiModule == nullptr;
}

// ---- Defaults and coordinates ----------------------------------------------------------------------

int32_t DefaultCoord(RT_PCB::TUnit Units, float Mils)
{
    // Units other than imperial and metric fall through to -1, which callers can tell apart from a
    // real default.
    switch (Units) {
    case eImperial:
        return MilsToCoord(Mils);
    case eMetric: {
        // The mils value is scaled by 10000 and rounded half to even before the conversion to
        // millimetres.
        double c = RoundHalfToEven(static_cast<double>(Mils) * 10000.0);
        double mm = c * 0.0254 / 10000.0;
        // Five decimals: the integer part stays, the fraction is rounded.
        double whole = std::trunc(mm);
        mm = whole + RoundHalfToEven((mm - whole) * 100000.0) / 100000.0;
        // The single-precision stores are what cut 12.7 mm to 12.6: 12.7 is not exact in single
        // precision and lies just below its tenth. volatile keeps each store a real store.
        volatile float s = static_cast<float>(mm);
        // Worked case: 100 mils gives 2.54 mm. As a float that is about 2.5399999, its tenths
        // truncate to 25, and the result is 2.5 mm.
        double tenths = std::trunc(static_cast<double>(s) * 10.0);
        volatile float r = static_cast<float>(tenths / 10.0);
        return RoundToCoord(static_cast<double>(r) * 10000.0 / 0.0254);
    }
    default:
        return -1;
    }
}

void TFootprintExtent::Include(int64_t X, int64_t Y)
{
    // The first point sets all four bounds at once, so no sentinel values are needed for an empty
    // extent.
    if (!Any) {
        Any = true;
        MinX = MaxX = X;
        MinY = MaxY = Y;
        return;
    }
    if (X < MinX) MinX = X;
    if (X > MaxX) MaxX = X;
    if (Y < MinY) MinY = Y;
    if (Y > MaxY) MaxY = Y;
}

namespace {

bool FitsCoord(int64_t Value)
{
    // Inclusive on both ends, so exactly INT32_MIN and INT32_MAX are accepted.
    return Value >= std::numeric_limits<int32_t>::min() && Value <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool TFootprintExtent::FitsAt(int64_t DX, int64_t DY) const
{
    // An empty footprint writes no coordinate and fits at any offset.
    if (!Any)
        return true;
    // Every value here stays far inside 64 bits: inputs are 32-bit and products of two of them.
    return FitsCoord(MinX + DX) && FitsCoord(MaxX + DX) && FitsCoord(MinY + DY) && FitsCoord(MaxY + DY);
}

int32_t ToCoord(int64_t Value)
{
    // Throwing here stops the whole generation sequence through Execute's handler instead of
    // writing a truncated coordinate.
    if (!FitsCoord(Value))
        throw EWizardError(SFootprintOutOfRange);
    return static_cast<int32_t>(Value);
}

// ---- The generator base --------------------------------------------------------------------------

TPcbBoard* CurrentBoard = nullptr;

namespace {

void FreeCurrentBoard()
{
    // Resets the pointer after deleting, so OriginX, OriginY and later frees see no board rather
    // than a freed one.
    delete CurrentBoard;
    CurrentBoard = nullptr;
}

constexpr uint16_t ParameterBufferSize = 4096;

}  // namespace

TComponentWizard::TComponentWizard()
{
    // Fields a form does not write are 0.
    std::memset(&Params, 0, sizeof Params);
}

TComponentWizard::~TComponentWizard() = default;

int64_t TComponentWizard::OriginX()
{
    // Without a board the origin is taken as 0, the same origin Execute's first extent check
    // assumes.
    return CurrentBoard ? CurrentBoard->FXOrigin : 0;
}

int64_t TComponentWizard::OriginY()
{
    return CurrentBoard ? CurrentBoard->FYOrigin : 0;
}

void TComponentWizard::CheckFootprint(int64_t X, int64_t Y)
{
    TFootprintExtent extent;
    // The subclass reports coordinates relative to the board origin, so the check only has to
    // shift the extent by the origin.
    MeasureFootprint(extent);
    if (!extent.FitsAt(X, Y))
        throw EWizardError(SFootprintOutOfRange);
}

void TComponentWizard::Execute()
{
    // An absent editor ends the run silently, without reading the form or showing a message.
    if (PcbApiMissing())
        return;
    // ReadParameters runs before the try, so what it throws is not caught here and does not reach
    // the board cleanup.
    ReadParameters();
    try {
        // Refused before anything is made: "|" would end the FootPrint parameter and start
        // another, a name the parameter string trims away would name no component, and a
        // footprint must fit the editor's coordinates wherever the origin lies.
        const std::string name = GetParamsName(Params);
        if (name.find('|') != std::string::npos)
            throw EWizardError(SNameHasSeparator);
        // Any control character or space counts as blank, and an empty name passes all_of too, so
        // it is refused as well.
        if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
            throw EWizardError(SNameBlank);
        // The first check uses origin 0, before any document is opened; BeginComponent repeats it
        // with the real origin.
        CheckFootprint(0, 0);
        BeginComponent();
        BuildFootprint();
        EndComponent();
    } catch (const EWizardError& e) {
        // Refusals free the board and go to the message handler without rethrowing, so the caller
        // sees a normal return.
        FreeCurrentBoard();
        ShowWizardMessage(e.Message());
    } catch (...) {
        FreeCurrentBoard();
        // Any other exception also frees the board but is passed on unchanged.
        throw;
    }
}

void TComponentWizard::BeginComponent()
{
    // Zero-filled so the parameter string starts empty; the unique_ptr frees it on every throw
    // below.
    std::unique_ptr<char[]> buffer(new char[ParameterBufferSize]());
    // Drops any board left from an earlier run before a new wrapper takes its place.
    FreeCurrentBoard();
    CurrentBoard = new TPcbBoard(PcbGetCurrentBoardHandle());
    CurrentBoard->Exchange(PcbAbi::DirRead);
    if (CurrentBoard->FHandle == 0 || !CurrentBoard->FIsLibrary) {
        // Clears the string so SetParameterValue writes only DocumentType, not leftovers.
        buffer[0] = 0;
        SetParameterValue(buffer.get(), ParameterBufferSize, "DocumentType", "PCBLib");
        CallRunProcess("Client:CreateNewDocument", buffer.get(), ParameterBufferSize, 0);
        CurrentBoard->FHandle = PcbGetCurrentBoardHandle();
        CurrentBoard->Exchange(PcbAbi::DirRead);
        // Nothing may go into a document that is not a PCB library.
        if (CurrentBoard->FHandle == 0 || !CurrentBoard->FIsLibrary)
            throw EWizardError(SNoPcbLibrary);
    }
    // Repeats the extent check with the origin of the library actually in use; it can differ from
    // 0 and push points out of range.
    CheckFootprint(CurrentBoard->FXOrigin, CurrentBoard->FYOrigin);
    // The buffer is reused, so it is emptied again before only FootPrint is written.
    buffer[0] = 0;
    SetParameterValue(buffer.get(), ParameterBufferSize, "FootPrint", GetParamsName(Params));
    CallRunProcess("PCB:CreateComponent", buffer.get(), ParameterBufferSize,
                   static_cast<int32_t>(PcbGetCurrentEditorWindow()));
}

void TComponentWizard::BuildFootprint()
{
    CreatePads();
    // A width of 0 skips CreateOutline entirely, so subclasses never draw a zero-width outline.
    if (Params.OutlineWidth != 0)
        CreateOutline();
}

void TComponentWizard::EndComponent()
{
    std::unique_ptr<char[]> buffer(new char[ParameterBufferSize]());
    SetParameterValue(buffer.get(), ParameterBufferSize, "Action", "All");
    CallRunProcess("PCB:Zoom", buffer.get(), ParameterBufferSize, static_cast<int32_t>(PcbGetCurrentEditorWindow()));
    // The board is released only after the zoom succeeds; if the zoom throws, Execute's handler
    // frees it.
    FreeCurrentBoard();
}

TOutlinePointList TComponentWizard::ToOutlinePoints(const TOutlinePoint64List& Points)
{
    TOutlinePointList out;
    out.reserve(Points.size());
    // Converts in order and throws on the first coordinate out of range, so no partial list is
    // returned.
    for (const TOutlinePoint64& p : Points)
        out.push_back(TOutlinePoint{ToCoord(p.X), ToCoord(p.Y), p.Draw});
    return out;
}

void TComponentWizard::CreateOutlineTracks(const TOutlinePointList& Points)
{
    // One wrapper is reused for every track; each loop pass gives it a fresh host object.
    TPcbTrack track(0);
    const size_t count = Points.size();
    // An empty list runs no pass, which also keeps the modulo below from dividing by zero.
    for (size_t i = 0; i < count; ++i) {
        if (Points[i].Draw == 0)
            continue;
        const TOutlinePoint& from = Points[i];
        // Wraps the last point to the first, closing the outline. Points are used as given, with
        // no origin added.
        const TOutlinePoint& to = Points[(i + 1) % count];
        track.FHandle = PcbCreateObject(otTrack);
        // Reads the new object's host defaults first, so properties not set below keep them on
        // write.
        track.Exchange(PcbAbi::DirRead);
        track.SetLayer(TopOverlay);
        track.FWidth = Params.OutlineWidth;
        track.X = from.X;
        track.Y = from.Y;
        track.FX2 = to.X;
        track.FY2 = to.Y;
        track.Exchange(PcbAbi::DirWrite);
        CurrentBoard->AddObject(track.FHandle);
    }
}

void TComponentWizard::ApplyPadStack(TPcbPad& Pad)
{
    Pad.SetXSizeOnLayer(TopLayer, Pad.FTopXSize);
    Pad.SetYSizeOnLayer(TopLayer, Pad.FTopYSize);
    Pad.SetShapeOnLayer(TopLayer, Pad.FTopShape);
    Pad.SetXSizeOnLayer(MidLayer1, Pad.FMidXSize);
    Pad.SetYSizeOnLayer(MidLayer1, Pad.FMidYSize);
    Pad.SetShapeOnLayer(MidLayer1, Pad.FMidShape);
    Pad.SetXSizeOnLayer(BottomLayer, Pad.FBotXSize);
    Pad.SetYSizeOnLayer(BottomLayer, Pad.FBotYSize);
    Pad.SetShapeOnLayer(BottomLayer, Pad.FBotShape);
    // Each branch only turns the mode on; when all three layers match, the host's stack mode is
    // left untouched. For example, top, middle and bottom X sizes of 60, 60 and 50 take the first
    // branch.
    if (Pad.FTopXSize != Pad.FMidXSize || Pad.FTopXSize != Pad.FBotXSize)
        Pad.SetStackMode(PcbAbi::StackTopMidBottom);
    else if (Pad.FTopYSize != Pad.FMidYSize || Pad.FTopYSize != Pad.FBotYSize)
        Pad.SetStackMode(PcbAbi::StackTopMidBottom);
    else if (Pad.FTopShape != Pad.FMidShape || Pad.FTopShape != Pad.FBotShape)
        Pad.SetStackMode(PcbAbi::StackTopMidBottom);
}

void TComponentWizard::PlacePad(TPcbPad& Pad, const TPadTemplate& Template, int64_t X, int64_t Y,
                                const double* Rotation, const std::string& Name)
{
    // Each call creates a new host pad and points the reused wrapper at it.
    Pad.FHandle = PcbCreateObject(otPad);
    // Every property set below replaces the host's default; the others keep it.
    Pad.Exchange(PcbAbi::DirRead);
    Pad.SetLayer(static_cast<TLayer>(Template.Layer));
    Pad.FTopXSize = Template.TopX;
    Pad.FTopYSize = Template.TopY;
    Pad.FMidXSize = Template.MidX;
    Pad.FMidYSize = Template.MidY;
    Pad.FBotXSize = Template.BottomX;
    Pad.FBotYSize = Template.BottomY;
    Pad.FHoleSize = Template.HoleSize;
    Pad.FTopShape = static_cast<TShape>(Template.TopShape);
    Pad.FMidShape = static_cast<TShape>(Template.MidShape);
    Pad.FBotShape = static_cast<TShape>(Template.BottomShape);
    ApplyPadStack(Pad);
    // Adding the origin happens in 64 bits, so a sum beyond 32 bits raises EWizardError instead of
    // wrapping.
    Pad.X = ToCoord(OriginX() + X);
    Pad.Y = ToCoord(OriginY() + Y);
    if (Rotation)
        Pad.FRotation = *Rotation;
    // A name longer than 20 characters keeps only its first 20; shorter names are unchanged.
    Pad.FName = Name.substr(0, 20);
    Pad.Exchange(PcbAbi::DirWrite);
    // Only a fully written pad is added to the board; a throw earlier leaves it unadded.
    CurrentBoard->AddObject(Pad.FHandle);
}
