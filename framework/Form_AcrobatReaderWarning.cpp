#include "Form_AcrobatReaderWarning.h"

PW_BEGIN_CLASS(TAcrobatReaderWarning, TForm)
PW_END_CLASS()

namespace {

// The system's warning icon on a plain bitmap of the button face.
TBitmap* WarningBitmap()
{
    TBitmap* b = TBitmap::Create(40, 40);
    TCanvas* c = b->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect{0, 0, 40, 40});
    DrawIconEx(c->Handle(), 4, 4, LoadIconA(nullptr, MAKEINTRESOURCEA(32515)), 32, 32, 0, nullptr, DI_NORMAL);
    return b;
}

}  // namespace

TAcrobatReaderWarning* TAcrobatReaderWarning::CreateWarning(TComponent* AOwner)
{
    TAcrobatReaderWarning* f = TCustomForm::CreateNewAs<TAcrobatReaderWarning>(AOwner);
    try {
        f->SetName("AcrobatReaderWarning");
        f->SetCaption("Warning");
        f->SetBorderStyle(bsDialog);
        f->SetLeft(597);
        f->SetTop(456);
        f->SetClientWidth(402);
        f->SetClientHeight(126);
        f->Font()->SetName("MS Sans Serif");
        f->Font()->SetHeight(-11);

        f->Label1 = TLabel::Create(f);
        f->Label1->SetName("Label1");
        f->Label1->SetParent(f);
        f->Label1->SetBounds(52, 8, 344, 45);
        f->Label1->SetAnchors({akLeft, akTop, akRight});
        f->Label1->SetWordWrap(true);
        f->Label1->SetCaption("Some features of the Norvale Designer documentation system use functionality "
                              "unavailable in your version of Acrobat Reader. We recommend version 6.0 or higher.");

        f->Image1 = TImage::Create(f);
        f->Image1->SetName("Image1");
        f->Image1->SetParent(f);
        f->Image1->SetBounds(4, 8, 40, 40);
        f->Image1->SetTransparent(true);
        TBitmap* bitmap = WarningBitmap();
        f->Image1->Picture()->SetGraphic(bitmap);
        bitmap->Free();

        f->Label2 = TLabel::Create(f);
        f->Label2->SetName("Label2");
        f->Label2->SetParent(f);
        f->Label2->SetBounds(52, 60, 344, 17);
        f->Label2->SetAnchors({akLeft, akTop, akRight});
        f->Label2->SetWordWrap(true);
        f->Label2->SetCaption("For the latest version check Adobe's website at http://www.adobe.com.");

        f->ButtonOK = TButton::Create(f);
        f->ButtonOK->SetName("ButtonOK");
        f->ButtonOK->SetParent(f);
        f->ButtonOK->SetBounds(323, 92, 75, 25);
        f->ButtonOK->SetAnchors({akRight, akBottom});
        f->ButtonOK->SetCaption("OK");
        f->ButtonOK->SetDefault(true);
        f->ButtonOK->SetModalResult(1);

        f->CheckBox1 = TCheckBox::Create(f);
        f->CheckBox1->SetName("CheckBox1");
        f->CheckBox1->SetParent(f);
        f->CheckBox1->SetBounds(16, 96, 215, 17);
        f->CheckBox1->SetAnchors({akLeft, akRight, akBottom});
        f->CheckBox1->SetCaption("&Don't show this again");
    } catch (...) {
        f->Free();
        throw;
    }
    return f;
}
