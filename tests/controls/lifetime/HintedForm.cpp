// Test library for the load-show-free loop: it lists the class library's and the control base's
// units as a wizard library does, shows a modal form whose owner-drawn control asks the look and
// shows a hint, and is then freed by the test, many times in one process.
#include "ControlUnits.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Rt_Units.h"
#include "StdCtrls.h"
#include "Themes.h"
#include "XPControls.h"
#include "XPUtils.h"

#include <windows.h>

namespace {

// Paints in the look of the moment, as every control of the library does.
class TLookProbe : public TXPCustomControl {
    PW_DECLARE_CLASS(TLookProbe, TXPCustomControl)
    static TLookProbe* Create(TComponent* AOwner) { return Construct<TLookProbe>(AOwner); }

protected:
    void Paint() override
    {
        GetXPLookMode();
        Canvas()->Brush()->SetColor(XPFaceColor);
        Canvas()->FillRect(ClientRect());
    }
};

PW_BEGIN_CLASS(TLookProbe, TXPCustomControl)
PW_END_CLASS()

struct TRun {
    TLookProbe* Probe = nullptr;
    TButton* Ok = nullptr;
    int Step = 0;
    int HintShown = 0;

    void Idle(TObject*, bool& Done)
    {
        if (Step == 0) {
            Step = 1;
            UpdateWindow(Probe->Handle());
            // The mouse rests on the probe: the hint timer runs out and the hint shows.
            TPoint at = Probe->ClientToScreen(Point(10, 10));
            SetCursorPos(at.x, at.y);
            SendMessageA(Probe->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
            if (TTimer* timer = Application()->HintTimer())
                timer->Trigger();
            THintWindow* hint = Application()->HintWindow();
            HintShown = hint && hint->HandleAllocated() && IsWindowVisible(hint->Handle()) ? 1 : 0;
            PostMessageA(Ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(Ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        Done = true;
    }
};

const TUnit g_units[] = {UnitThemes, UnitControls, UnitExtCtrls,   UnitForms,
                         UnitRt_Util, UnitXPGraphics, UnitXPImages, UnitAlphaImage, UnitXPUtils};

} // namespace

// Shows the form modally and closes it by a posted click; answers the modal result (-1 when
// something raised) and whether the hint window was visible.
extern "C" int __stdcall ShowHintedForm(int* HintShown)
{
    try {
        SetManualTimers(true);
        TRun run;
        TForm* form = TForm::CreateNew(nullptr);
        form->SetCaption("Hinted");
        form->SetBounds(120, 120, 260, 160);
        run.Probe = TLookProbe::Create(form);
        run.Probe->SetParent(form);
        run.Probe->SetBounds(10, 10, 100, 60);
        run.Probe->SetHint("Pad size|The size of every pad");
        run.Probe->SetShowHint(true);
        run.Ok = TButton::Create(form);
        run.Ok->SetParent(form);
        run.Ok->SetBounds(150, 90, 80, 25);
        run.Ok->SetCaption("OK");
        run.Ok->SetModalResult(mrOk);
        form->HandleNeeded();
        Application()->OnIdle = TIdleEvent(&run, &TRun::Idle);
        int result = form->ShowModal();
        Application()->OnIdle = nullptr;
        form->Free();
        *HintShown = run.HintShown;
        return result;
    } catch (...) {
        return -1;
    }
}

// Whether this library has asked for the theme library yet.
extern "C" int __stdcall ThemeLibraryUsed()
{
    return ThemeLibraryLoaded() ? 1 : 0;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    return LibraryDllMain(reason, g_units, sizeof g_units / sizeof g_units[0], reserved);
}
