// The warning shown when the installed PDF reader is too old to open a help document at a page.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TAcrobatReaderWarning : public TForm {
    PW_DECLARE_CLASS(TAcrobatReaderWarning, TForm)

    // The form read from its form resource, with its components (no owner when AOwner is nil).
    static TAcrobatReaderWarning* CreateWarning(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label2 = nullptr;
    TButton* ButtonOK = nullptr;
    TCheckBox* CheckBox1 = nullptr;
};
