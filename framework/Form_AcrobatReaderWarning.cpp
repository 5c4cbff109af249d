#include "Form_AcrobatReaderWarning.h"

PW_BEGIN_CLASS(TAcrobatReaderWarning, TForm)
    PW_FIELD(Label1)
    PW_FIELD(Image1)
    PW_FIELD(Label2)
    PW_FIELD(ButtonOK)
    PW_FIELD(CheckBox1)
PW_END_CLASS()

TAcrobatReaderWarning* TAcrobatReaderWarning::CreateWarning(TComponent* AOwner)
{
    // Read from the form resource TACROBATREADERWARNING, so its texts pass the host's translation
    // as every other form's do.
    return Construct<TAcrobatReaderWarning>(AOwner);
}
