// Test library B for nested modal forms across modules: shows an "Inner" form modally (its own
// copy of the class library) while library A's form is modal, notes whether A's form was
// disabled meanwhile, and closes itself by a posted click.
#include "Forms.h"
#include "StdCtrls.h"

#include <windows.h>

namespace {

struct TInnerRun {
    HWND Outer = nullptr;
    TButton* Ok = nullptr;
    int OuterEnabled = -1;
    bool Posted = false;

    void Idle(TObject*, bool& Done)
    {
        if (!Posted) {
            Posted = true;
            OuterEnabled = IsWindowEnabled(Outer) ? 1 : 0;
            PostMessageA(Ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            PostMessageA(Ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        }
        Done = true;
    }
};

} // namespace

extern "C" int __stdcall ShowInner(HWND Outer, int* OuterEnabled)
{
    try {
        TInnerRun run;
        run.Outer = Outer;
        TForm* form = TForm::CreateNew(nullptr);
        form->SetCaption("Inner");
        form->SetBounds(150, 150, 250, 150);
        TButton* ok = TButton::Create(form);
        ok->SetParent(form);
        ok->SetCaption("OK");
        ok->SetModalResult(mrOk);
        run.Ok = ok;
        form->HandleNeeded();
        Application()->OnIdle = TIdleEvent(&run, &TInnerRun::Idle);
        int result = form->ShowModal();
        Application()->OnIdle = nullptr;
        form->Free();
        *OuterEnabled = run.OuterEnabled;
        return result;
    } catch (...) {
        return -1;
    }
}
