// The rich edit of the class-library stand-in: the system's rich edit control (8-bit text), used
// by the system as a read-only text display. Its lines are the control's text.
#pragma once

#include "Controls.h"

// The scroll bars a rich edit can show; the names on the next line list them in the same order as
// the enum.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
PW_ENUM_NAMES(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

class TCustomRichEdit;

// The lines of a rich edit: a view of its text split at line breaks.
class TRichEditStrings : public TStrings {
    PW_DECLARE_CLASS(TRichEditStrings, TStrings)

    static TRichEditStrings* Create(TCustomRichEdit* Edit) { return Construct<TRichEditStrings>(Edit); }
    void Init(TCustomRichEdit* Edit) { FEdit = Edit; }
    std::string Get(int Index) const override;
    int GetCount() const override;
    void Put(int Index, const std::string& S) override;
    void Clear() override;
    void Delete(int Index) override;
    void Insert(int Index, const std::string& S) override;
    std::string GetText() const override;
    void SetText(const std::string& Value) override;

private:
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& Lines);
    // The rich edit whose text these lines are a view of, as set by Init.
    TCustomRichEdit* FEdit = nullptr;
};

// The rich edit control itself. Its properties are kept in the fields below, and most have
// out-of-line setters. FLines is a TRichEditStrings bound back to this control, and it is the
// object Lines hands out.
class TCustomRichEdit : public TWinControl {
    PW_DECLARE_CLASS(TCustomRichEdit, TWinControl)

    void Init(TComponent* AOwner);
    void Destroy() override;

    TStrings* Lines() const noexcept { return FLines; }
    // Copies Value into the lines object this control already holds, through Assign. FLines itself
    // is never replaced, so a pointer taken from Lines stays valid.
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    bool ReadOnly() const noexcept { return FReadOnly; }
    void SetReadOnly(bool Value);
    TBorderStyle BorderStyle() const noexcept { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool WordWrap() const noexcept { return FWordWrap; }
    void SetWordWrap(bool Value);
    TScrollStyle ScrollBars() const noexcept { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool PlainText() const noexcept { return FPlainText; }
    // Only stores the flag. Unlike the other setters it is inline and does nothing further.
    void SetPlainText(bool Value) noexcept { FPlainText = Value; }
    bool HideSelection() const noexcept { return FHideSelection; }
    void SetHideSelection(bool Value);

    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;

private:
    void ApplyFormat();
    TRichEditStrings* FLines = nullptr;
    // Defaults: editable, a single border, word wrap on, no scroll bars, rich rather than plain
    // text, and the selection hidden while the control is unfocused.
    bool FReadOnly = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FWordWrap = true;
    TScrollStyle FScrollBars = ssNone;
    bool FPlainText = false;
    bool FHideSelection = true;
};

// The concrete class. Create passes the owner through Construct.
class TRichEdit : public TCustomRichEdit {
    PW_DECLARE_CLASS(TRichEdit, TCustomRichEdit)
    static TRichEdit* Create(TComponent* AOwner) { return Construct<TRichEdit>(AOwner); }
};
