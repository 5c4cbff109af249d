// Test library A for nested modal forms across modules: it carries its own copy of the class
// library, shows an "Outer" form modally and, from inside that loop, has library B show its own
// modal form. It reports what it saw through the export's out parameters.
#include "Forms.h"
#include "StdCtrls.h"

#include <windows.h>

namespace {

TForm* g_probe = nullptr;

struct TOuterRun {
    TForm* Form = nullptr;
    TButton* Done = nullptr;
    int Step = 0;
    int InnerResult = -1;
    int OuterEnabledDuringInner = -1;
    int OuterEnabledAfterInner = -1;

    void Idle(TObject*, bool& Done_)
    {
        if (Step == 0) {
            Step = 1;
            HMODULE b = LoadLibraryA("pw_modal_b.dll");
            using ShowInnerFn = int(__stdcall*)(HWND, int*);
            auto showInner = b ? reinterpret_cast<ShowInnerFn>(GetProcAddress(b, "ShowInner")) : nullptr;
            if (showInner)
                InnerResult = showInner(Form->Handle(), &OuterEnabledDuringInner);
            OuterEnabledAfterInner = IsWindowEnabled(Form->Handle()) ? 1 : 0;
            // Close the outer form the way a user would.
            PostMessageA(Done->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(Done->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        Done_ = true;
    }
};

} // namespace

extern "C" int __stdcall ShowOuter(int* InnerResult, int* OuterEnabledDuringInner, int* OuterEnabledAfterInner)
{
    try {
        TOuterRun run;
        TForm* form = TForm::CreateNew(nullptr);
        run.Form = form;
        form->SetCaption("Outer");
        form->SetBounds(100, 100, 300, 200);
        TButton* done = TButton::Create(form);
        done->SetParent(form);
        done->SetCaption("Done");
        done->SetModalResult(mrYes);
        run.Done = done;
        form->HandleNeeded();
        Application()->OnIdle = TIdleEvent(&run, &TOuterRun::Idle);
        int result = form->ShowModal();
        Application()->OnIdle = nullptr;
        form->Free();
        *InnerResult = run.InnerResult;
        *OuterEnabledDuringInner = run.OuterEnabledDuringInner;
        *OuterEnabledAfterInner = run.OuterEnabledAfterInner;
        return result;
    } catch (...) {
        return -1;
    }
}

// A form of this library left alive, so the caller can check whose controls its windows are.
extern "C" HWND __stdcall CreateProbeForm()
{
    try {
        if (!g_probe) {
            g_probe = TForm::CreateNew(nullptr);
            g_probe->SetCaption("Probe");
        }
        return g_probe->Handle();
    } catch (...) {
        return nullptr;
    }
}

extern "C" void __stdcall FreeProbeForm()
{
    try {
        FreeAndNil(g_probe);
    } catch (...) {
    }
}
