// The capacitor, diode and resistor form sources, as stored in a library: parsed with the form
// reader's parser and compared with the pages, texts, items and event bindings their forms need.
// Every expected value is written out by hand here; image sizes are those the pictures are drawn
// at (art/manifest), so a picture never has to be scaled or cut.
#include "FormReader.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Loads the named form source from the running test executable's own resources; type 10 is
// RT_RCDATA. A missing resource gives an empty string rather than a failure, and the Form
// constructor then reports it.
std::string ResourceText(const char* Name)
{
    HRSRC r = FindResourceA(nullptr, Name, MAKEINTRESOURCEA(10));
    if (!r)
        return std::string();
    HGLOBAL g = LoadResource(nullptr, r);
    // The length comes from SizeofResource, not from a terminator, so the stored text need not end
    // in a null byte.
    return std::string(static_cast<const char*>(LockResource(g)), SizeofResource(nullptr, r));
}

// Linear search over the node's own properties by full dotted path (for example "Items.Strings").
// The first match wins, and nullptr means the property is absent.
const TFormValue* Prop(const TFormNode& n, const std::string& Path)
{
    for (const TFormProperty& p : n.Properties)
        if (p.Path == Path)
            return &p.Value;
    return nullptr;
}

std::string Text(const TFormNode& n, const std::string& Path)
{
    const TFormValue* v = Prop(n, Path);
    if (!v)
        return "<none>";
    return v->Kind == TFormValue::vaString ? v->Ansi : v->Kind == TFormValue::vaIdent ? v->Ident : "<other>";
}

// -999999 stands for absent or non-integer, so a wrong kind fails the comparison with a visible
// value instead of matching zero.
int64_t Int(const TFormNode& n, const std::string& Path)
{
    const TFormValue* v = Prop(n, Path);
    return v && v->Kind == TFormValue::vaInteger ? v->Int : -999999;
}

// An absent list gives an empty vector. Only each item's Ansi text is kept, so non-string items
// show as empty strings.
std::vector<std::string> Lines(const TFormNode& n, const std::string& Path)
{
    std::vector<std::string> out;
    if (const TFormValue* v = Prop(n, Path))
        for (const TFormValue& item : v->Items)
            out.push_back(item.Ansi);
    return out;
}

// Depth-first, parent before children. All keeps every node, including unnamed ones, while Named
// keys only named ones, and a later node with the same name replaces an earlier one. Both hold
// pointers into the tree being walked.
void Collect(const TFormNode& n, std::map<std::string, const TFormNode*>& Named, std::vector<const TFormNode*>& All)
{
    All.push_back(&n);
    if (!n.Name.empty())
        Named[n.Name] = &n;
    for (const TFormNode& c : n.Children)
        Collect(c, Named, All);
}

// Named and All point into this object's Root. A copied Form would still point into the original's
// tree, so it is used only in place.
struct Form {
    TFormNode Root;
    std::map<std::string, const TFormNode*> Named;
    std::vector<const TFormNode*> All;

    explicit Form(const char* Resource)
    {
        // An empty text adds a non-fatal failure; parsing and collection still run on it.
        std::string text = ResourceText(Resource);
        EXPECT_FALSE(text.empty()) << Resource;
        Root = ParseFormText(text);
        // Collect must run after Root is assigned, or the pointers would refer to the tree built
        // before parsing.
        Collect(Root, Named, All);
    }
    const TFormNode& operator[](const std::string& Name) const
    {
        auto it = Named.find(Name);
        // An unknown name throws instead of returning a dangling reference; gtest reports the
        // exception as a failure of the running test.
        if (it == Named.end())
            throw std::runtime_error("no component " + Name);
        return *it->second;
    }
    // Every event binding of the form: (component, event, handler).
    std::set<std::tuple<std::string, std::string, std::string>> Events() const
    {
        // A set, so the comparison ignores source order and collapses repeated bindings. Any
        // property whose path starts with "On" (rfind at position 0 is a prefix test) counts as an
        // event, and its handler is read as an identifier.
        std::set<std::tuple<std::string, std::string, std::string>> out;
        for (const TFormNode* n : All)
            for (const TFormProperty& p : n->Properties)
                if (p.Path.rfind("On", 0) == 0)
                    out.emplace(n->Name, p.Path, p.Value.Ident);
        return out;
    }
    // The sheets of the page control in order, and the pages of a notebook by caption.
    std::vector<std::string> Children(const std::string& Parent, const std::string& Class) const
    {
        std::vector<std::string> out;
        // Only direct children of Parent are scanned, in source order. TPage entries are reported
        // by their Caption, everything else by Name.
        for (const TFormNode& c : (*this)[Parent].Children)
            if (c.ClassName == Class)
                out.push_back(Class == "TPage" ? Text(c, "Caption") : c.Name);
        return out;
    }
};

struct Expected {
    const char* name;
    const char* cls;
};

// The family source inherits the common form (its caption, styles, wizard panel, caption
// images and finishing page) and adds the title, one instruction per page and its question
// sheets, placed by PageIndex before the finishing page.
void ExpectFrame(const Form& f, const char* Name, const char* Class, const char* Title,
                 const std::vector<std::string>& Instructions)
{
    // The family form must be an inherited form, so everything not listed here comes from the
    // common form.
    EXPECT_TRUE(f.Root.Inherited);
    EXPECT_EQ(f.Root.Name, Name);
    EXPECT_EQ(f.Root.ClassName, Class);
    EXPECT_EQ(Int(f.Root, "ClientWidth"), 502);
    EXPECT_EQ(Int(f.Root, "ClientHeight"), 412);

    const TFormNode& wizard = f["CompWizard"];
    EXPECT_TRUE(wizard.Inherited);
    EXPECT_EQ(wizard.ClassName, "TXPWizard");
    // The panel shows exactly one caption, the family title.
    EXPECT_EQ(Lines(wizard, "PageCaptions.Strings"), std::vector<std::string>{Title});
    EXPECT_EQ(Lines(wizard, "PageInstructions.Strings"), Instructions);

    // Page 0 and the finishing page come from the common form.
    std::vector<std::string> sheets = f.Children("XPPageControl1", "TXPTabSheet");
    // Page 0 and the finishing page have no sheet here, so sheets = instructions - 2. For example,
    // the capacitor's 8 instructions need XPTabSheet0 to XPTabSheet5 with PageIndex 1 to 6. A
    // mismatch stops this helper before indexing.
    ASSERT_EQ(sheets.size() + 2, Instructions.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i], "XPTabSheet" + std::to_string(i));
        EXPECT_EQ(Int(f[sheets[i]], "PageIndex"), static_cast<int64_t>(i + 1));
    }
}

void ExpectControls(const Form& f, const std::vector<Expected>& Controls)
{
    // ASSERT_NE leaves this helper at the first missing name, so later entries in the list are
    // then not checked.
    for (const Expected& c : Controls) {
        SCOPED_TRACE(c.name);
        auto it = f.Named.find(c.name);
        ASSERT_NE(it, f.Named.end());
        EXPECT_EQ(it->second->ClassName, c.cls);
    }
}

// DropDownCount 0 means the count is not checked. ItemIndex must be 0, so every list opens on its
// first item.
void ExpectCombo(const Form& f, const char* Name, const std::vector<std::string>& Items, int DropDownCount = 0)
{
    SCOPED_TRACE(Name);
    const TFormNode& c = f[Name];
    EXPECT_EQ(c.ClassName, "TXPComboBox");
    EXPECT_EQ(Text(c, "Style"), "csDropDownList");
    EXPECT_EQ(Text(c, "HotTrack"), "True");
    EXPECT_EQ(Int(c, "ItemIndex"), 0);
    EXPECT_EQ(Lines(c, "Items.Strings"), Items);
    if (DropDownCount) {
        EXPECT_EQ(Int(c, "DropDownCount"), DropDownCount);
    }
}

void ExpectImages(const Form& f, const std::map<std::string, std::pair<int, int>>& Sizes)
{
    // Width and Height are the pixel sizes the pictures are drawn at, so the form never scales or
    // cuts them.
    for (const auto& [name, size] : Sizes) {
        SCOPED_TRACE(name);
        const TFormNode& i = f[name];
        EXPECT_EQ(i.ClassName, "TImage");
        EXPECT_EQ(Int(i, "Width"), size.first);
        EXPECT_EQ(Int(i, "Height"), size.second);
    }
}

void ExpectCoordEdits(const Form& f, const std::vector<std::string>& Names, const char* HotTrack)
{
    // Counts every TEditCoord in the whole tree, so an edit left off Names fails the count even if
    // all listed ones match.
    size_t count = 0;
    for (const TFormNode* n : f.All)
        if (n->ClassName == "TEditCoord")
            ++count;
    EXPECT_EQ(count, Names.size());
    for (const std::string& n : Names) {
        SCOPED_TRACE(n);
        EXPECT_EQ(f[n].ClassName, "TEditCoord");
        EXPECT_EQ(Text(f[n], "HotTrack"), HotTrack);
    }
}

// Picture sizes in pixels shared by the three families: board technology, pad stack, pad spacing,
// outline, surface-mount outline and the small choice symbols.
const std::pair<int, int> kBoard{160, 120}, kStack{200, 150}, kSpacing{240, 120}, kOutline{240, 130},
    kSmOutline{160, 100}, kSymbol{64, 40};

using EventSet = std::set<std::tuple<std::string, std::string, std::string>>;

TEST(TwoPadFormSources, Capacitor)
{
    Form f("TCAPFORM");
    // Eight instructions, so six question sheets XPTabSheet0 to XPTabSheet5.
    ExpectFrame(f, "CapForm", "TCapForm", "Capacitors",
                {"", "Define the board technology", "Define the pads dimensions", "Define the pads layout",
                 "Define the outline type", "Define the outline dimensions", "Set the component name", ""});
    ExpectControls(f, {{"NotebookBoardTech", "TNotebook"}, {"NotebookDefinition", "TNotebook"},
                       {"ComponentNameEdit", "TXPEdit"}});
    EXPECT_EQ(f.Children("NotebookBoardTech", "TPage"), (std::vector<std::string>{"ThruHole", "SMT"}));
    EXPECT_EQ(f.Children("NotebookDefinition", "TPage"),
              (std::vector<std::string>{"Surface Mount Tech", "ThruHole Tech"}));
    ExpectCombo(f, "TypeComboBox", {"Through Hole", "Surface Mount"});
    ExpectCombo(f, "ComboBoxOutlineDefn", {"Non polarised Outline", "Polarised Outline"});
    // DropDownCount equals the item count, so each list drops down without a scroll bar.
    ExpectCombo(f, "ComboBoxPolarity", {"Not Polarised", "Polarised"}, 2);
    ExpectCombo(f, "ComboBoxMount", {"Axial", "Radial"}, 2);
    ExpectCombo(f, "ComboBoxGeometry", {"Circle", "Oval", "Rectangle"}, 3);
    // The geometry box, its label and picture are hidden.
    EXPECT_EQ(Text(f["ComboBoxGeometry"], "Visible"), "False");
    EXPECT_EQ(Text(f["ImageGeometry"], "Visible"), "False");
    EXPECT_EQ(Text(f["LabelGeometry"], "Visible"), "False");
    EXPECT_EQ(Text(f["LabelGeometry"], "Caption"), "Choose the capacitor's geometry:");
    // All nine capacitor edits have HotTrack True, while the diode and resistor expect False.
    ExpectCoordEdits(f, {"EditCoordHoleSize", "EditCoordExternalSize1", "EditCoordInternalSize", "EditCoordExternalSize2",
                         "EditCoordX", "EditCoordY", "EditCoordPlacement", "EditCoordWidth", "EditCoordClearance"},
                     "True");
    ExpectImages(f, {{"ImageBoardTech", kBoard}, {"ImagePadDimensions", kStack}, {"ImagePadDimensions1", kStack},
                     {"ImagePadPlacement", kSpacing}, {"ImageSMOutline", kSmOutline}, {"ImagePolarity", kSymbol},
                     {"ImageMount", kSymbol}, {"ImageGeometry", kSymbol}, {"ImageOutline", kOutline}});
    // The name page starts with the family name as its default text.
    EXPECT_EQ(Text(f["ComponentNameEdit"], "Text"), "Capacitor");
    // Beside the common bindings (activation, Back, Next, Finish): the close handler that frees
    // the pictures, the cancel handler of its own name, the technology box.
    EXPECT_EQ(f.Events(), (EventSet{{"CapForm", "OnClose", "FormClose"},
                                    {"CompWizard", "OnCancelClick", "Button_CancelClick"},
                                    {"TypeComboBox", "OnChange", "TypeComboBoxChange"}}));
}

TEST(TwoPadFormSources, Diode)
{
    Form f("TDIODEFORM");
    // Seven instructions, so five question sheets; there is no outline-type page.
    ExpectFrame(f, "DiodeForm", "TDiodeForm", "Diodes",
                {"", "Define the board technology", "Define the pads dimensions", "Define the pads layout",
                 "Define the outline dimensions", "Set the component name", ""});
    EXPECT_EQ(f.Children("NotebookPads", "TPage"), (std::vector<std::string>{"ThruHole", "SM"}));
    // Surface Mount is item 0 here, the reverse of the capacitor's and resistor's order.
    ExpectCombo(f, "ComboBoxTech", {"Surface Mount", "Through Hole"});
    ExpectCoordEdits(f, {"EditCoordHoleSize", "EditCoordExternalSize1", "EditCoordInternalSize", "EditCoordExternalSize2",
                         "EditCoordXSize", "EditCoordYSize", "EditCoordPlacement", "EditCoordWidth", "EditCoordClearance"},
                     "False");
    ExpectImages(f, {{"ImageBoardTech", kBoard}, {"ImagePadDefinitions", kStack}, {"ImagePadDefinitions1", kStack},
                     {"ImagePadPlacement", kSpacing}, {"ImageOutline", kOutline}});
    EXPECT_EQ(Text(f["ComponentNameEdit"], "Text"), "Diode");
    // No OnActivate: the first dialog stays visible behind the diode form.
    // The common OnActivate is taken off by TDiodeForm.Loaded: the first dialog stays visible.
    EXPECT_EQ(f.Events(), (EventSet{{"DiodeForm", "OnClose", "FormClose"},
                                    {"CompWizard", "OnCancelClick", "Button_CancelClick"},
                                    {"ComboBoxTech", "OnChange", "ComboBoxTechChange"}}));
}

TEST(TwoPadFormSources, Resistor)
{
    Form f("TRESFORM");
    // "Define the pads dimensions" appears twice because each technology's pad edits have a sheet
    // of their own.
    ExpectFrame(f, "ResForm", "TResForm", "Resistors",
                {"", "Define the board technology", "Define the pads dimensions", "Define the pads dimensions",
                 "Define the pads layout", "Define the outline dimensions", "Set the component name", ""});
    ExpectCombo(f, "TypeComboBox", {"Through Hole", "Surface Mount"});
    const std::vector<std::string> edits{"HoleSizeEditCoord", "ExternalSizeEditCoord1", "InternalSizeEditCoord",
                                         "ExternalSizeEditCoord2", "XSizeEditCoord", "YSizeEditCoord",
                                         "PadSpacingEditCoord1", "ClearanceEditCoord", "WidthEditCoord"};
    ExpectCoordEdits(f, edits, "False");
    // Every resistor edit carries the same hint except ExternalSizeEditCoord2, which has no Hint
    // property at all.
    for (const std::string& e : edits)
        EXPECT_EQ(Text(f[e], "Hint"),
                  e == "ExternalSizeEditCoord2" ? "<none>" : "Click here to type in the desired value.")
            << e;
    // Fixed left positions of the two outline edits on their sheet.
    EXPECT_EQ(Int(f["ClearanceEditCoord"], "Left"), 232);
    EXPECT_EQ(Int(f["WidthEditCoord"], "Left"), 400);
    // Each technology's pad edits on a page of their own.
    auto onSheet = [&](const std::string& Sheet, const std::string& Name) {
        // Only direct children of the sheet are searched, so an edit inside a panel on that sheet
        // would not be found.
        for (const TFormNode& c : f[Sheet].Children)
            if (c.Name == Name)
                return true;
        return false;
    };
    // The through-hole pad sizes sit on sheet 1, the first pad page.
    for (const char* e : {"HoleSizeEditCoord", "ExternalSizeEditCoord1", "InternalSizeEditCoord", "ExternalSizeEditCoord2"})
        EXPECT_TRUE(onSheet("XPTabSheet1", e)) << e;
    // The surface-mount X and Y sizes sit on sheet 2, the second pad page.
    for (const char* e : {"XSizeEditCoord", "YSizeEditCoord"})
        EXPECT_TRUE(onSheet("XPTabSheet2", e)) << e;
    ExpectImages(f, {{"PadStackImage", kStack}, {"SM_PadImage", kStack}, {"PadSpacingImage", kSpacing},
                     {"OutlineImage", kOutline}});
    // The resistor's name edit starts with "Resistor" as its default text.
    EXPECT_EQ(Text(f["ComponentNameEdit"], "Text"), "Resistor");
    // The common form binds the page control's change and Cancel already.
    EXPECT_EQ(f.Events(), (EventSet{{"CompWizard", "OnPageChanging", "CompWizardPageChanging"},
                                    {"TypeComboBox", "OnChange", "TypeComboBoxChange"},
                                    {"ExternalSizeEditCoord1", "OnExit", "ExternalSizeEditCoord1Exit"},
                                    {"ExternalSizeEditCoord2", "OnExit", "ExternalSizeEditCoord2Exit"}}));
}

}  // namespace
