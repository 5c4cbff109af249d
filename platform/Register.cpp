/*
 * Registers fifteen standard control, menu, timer and image-list metaclasses with the
 * persistent-class registry. Each one is registered only when looking up its name doesn't already
 * return that same metaclass.
 */
#include "Register.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "StdCtrls.h"

void RegisterStandardClasses()
{
    const TMetaClass* classes[] = {
        &TLabel::StaticClass(),  &TStaticText::StaticClass(), &TButton::StaticClass(),   &TCheckBox::StaticClass(),
        &TImage::StaticClass(),  &TBevel::StaticClass(),      &TPanel::StaticClass(),    &TPage::StaticClass(),
        &TNotebook::StaticClass(), &TTimer::StaticClass(),    &TRichEdit::StaticClass(), &TSpeedButton::StaticClass(),
        &TImageList::StaticClass(), &TPopupMenu::StaticClass(), &TMenuItem::StaticClass(),
    };
    // The check compares both name and identity, so running this more than once is harmless. A
    // name already bound to a different metaclass still reaches RegisterPersistentClass.
    for (const TMetaClass* cls : classes)
        if (GetPersistentClass(cls->ClassName()) != cls)
            RegisterPersistentClass(*cls);
}
