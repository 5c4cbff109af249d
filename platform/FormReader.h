// The form reader: builds components from the text form format, a strict subset of the class
// library's own:
//
//     object Name: TClass                 (or "inherited Name: TClass" in a derived form)
//       Prop = 12 | -3 | $FF00 | 1.5 | 'text'#13#10'more' + 'joined' | Ident | [a, b]
//       Sub.Prop = ...                    (a property of a published sub-object: Font.Name)
//       Items.Strings = ( 'one' 'two' )   (a list)
//       Picture.Data = { 0A5442...  }     (binary, hexadecimal)
//       object Child: TOther ... end      (nested components, after the properties)
//     end
//
// Forms are stored as RCDATA resources named by the upper-cased class name ("TLCCFORM") in the
// module that holds the class. Reading a root: every nested component is created through its
// class (found among the classes of the root's published fields, then in the class registry)
// with the reader's owner (the root) and csLoading set, named (which stores it in the owner's
// published field of that name), and read; properties are set through the published tables;
// handlers are bound by name from the root's published methods with their signature checked;
// references to components are resolved by name after the whole root is read; then Loaded runs
// on the root and on each component in reading order. Any wrong property, value, handler,
// field or class raises EReadError naming the form source line.
#pragma once

#include "Classes.h"

#include <functional>
#include <string>
#include <vector>

// How deep objects and lists may nest in a form text (the root object is level 1). Real forms
// use a handful of levels; the bound keeps the parser's and the reader's recursion, which follows
// the text, far from the end of the stack.
constexpr int MaxFormNesting = 128;

// Nodes and values free what they hold from a work list, not by recursion, so no depth of a
// tree can exhaust the stack when it goes away. They move but are not copied.
struct TFormValue {
    TFormValue() = default;
    TFormValue(TFormValue&&) noexcept = default;
    TFormValue& operator=(TFormValue&&) noexcept = default;
    ~TFormValue();

    enum TKind { vaInteger, vaFloat, vaString, vaIdent, vaSet, vaList, vaBinary };
    TKind Kind = vaInteger;
    int Line = 0;
    int64_t Int = 0;
    double Float = 0;
    std::string Ansi;             // vaString: the 8-bit text, unless IsWide
    std::wstring Wide;            // vaString: the text when it holds characters above #255
    bool IsWide = false;
    std::string Ident;            // vaIdent (may be dotted)
    std::vector<std::string> SetItems;
    std::vector<TFormValue> Items; // vaList
    std::vector<uint8_t> Bytes;    // vaBinary
};

struct TFormProperty {
    std::string Path;
    TFormValue Value;
    int Line = 0;
};

struct TFormNode {
    TFormNode() = default;
    TFormNode(TFormNode&&) noexcept = default;
    TFormNode& operator=(TFormNode&&) noexcept = default;
    ~TFormNode();

    bool Inherited = false;
    std::string Name;
    std::string ClassName;
    int Line = 0;
    int EndLine = 0;
    std::vector<TFormProperty> Properties;
    std::vector<TFormNode> Children;
};

// Parses form text; EReadError with the line on a syntax error.
TFormNode ParseFormText(const std::string& Text);

class TReader;

// Hook points for translation and fonts. BeginComponent runs before a component's properties
// are read (after it is created and named), EndComponent after its properties and children
// were read successfully (AbortComponent when they were not); ReadString sees every string value read into a property or a string
// list, as wide text, and answers the text to use. Unset hooks do nothing.
struct TReaderHooks {
    std::function<void(TReader& Reader, TComponent* Component)> BeginComponent;
    std::function<void(TReader& Reader, TComponent* Component)> EndComponent;
    std::function<std::wstring(TReader& Reader, const std::wstring& Text)> ReadString;
    // Runs instead of EndComponent when reading the component failed (the failure goes on), so
    // state kept from BeginComponent can be undone.
    std::function<void(TReader& Reader, TComponent* Component)> AbortComponent;
};
// Answers the hooks it replaces, so a unit's finalisation can put them back.
TReaderHooks SetReaderHooks(TReaderHooks Hooks);
const TReaderHooks& GetReaderHooks();

class TReader {
public:
    // Parses Text (EReadError on a syntax error); SourceName names it in messages.
    explicit TReader(const std::string& Text, std::string SourceName = std::string());
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    const std::string& RootName() const noexcept { return FRootNode.Name; }
    const std::string& RootClassName() const noexcept { return FRootNode.ClassName; }
    const std::string& SourceName() const noexcept { return FSourceName; }

    // Reads the text's root object into Root, then resolves references and runs Loaded on
    // every component read (unless a shared loaded list is given: then its owner does).
    void ReadRootComponent(TComponent* Root);
    void SetLoadedList(std::vector<TComponent*>* Loaded) noexcept { FSharedLoaded = Loaded; }

    // For TComponent::ReadState: reads the properties and nested components of Instance.
    void ReadData(TComponent* Instance);

    TComponent* Root() const noexcept { return FRoot; }
    // The owner and parent of the components being created at the moment.
    TComponent* Owner() const noexcept { return FOwner; }
    TComponent* Parent() const noexcept { return FParent; }
    // The component whose properties are being read.
    TComponent* CurrentInstance() const noexcept { return FInstance; }
    // The property being read, as written ("Caption", "Items.Strings"); empty between properties.
    const std::string& PropName() const noexcept { return FPropName; }
    int Line() const noexcept { return FLine; }

    // Value conversions for custom properties; strings pass the ReadString hook.
    std::string ReadString(const TFormValue& Value);
    std::wstring ReadWideString(const TFormValue& Value);
    int ReadInteger(const TFormValue& Value);
    [[noreturn]] void Error(const std::string& Message) const;

private:
    struct Fixup {
        TPersistent* Instance;
        TComponent* Component;
        const TPropInfo* Prop;
        std::string Name;
        std::string Path;
        int Line;
    };

    void ReadComponent(const TFormNode& Node);
    void ReadProperty(TPersistent* Instance, const TFormProperty& Property);
    void SetValue(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value);
    TClass FindComponentClass(const std::string& ClassName) const;
    void ResolveFixups();
    std::wstring HookString(const std::wstring& Text);

    TFormNode FRootNode;
    std::string FSourceName;
    TComponent* FRoot = nullptr;
    TComponent* FOwner = nullptr;
    TComponent* FParent = nullptr;
    TComponent* FInstance = nullptr;
    const TFormNode* FNextNode = nullptr;
    TComponent* FNextInstance = nullptr;
    std::string FPropName;
    int FLine = 0;
    std::vector<Fixup> FFixups;
    std::vector<TComponent*> FOwnLoaded;
    std::vector<TComponent*>* FSharedLoaded = nullptr;
};

// Marks a form read in progress on the calling thread while it lives (nested reads count once).
// What a read asks the system for and cannot change within it (a window frame's size) may be kept
// until the outermost read ends, instead of being asked again for every control moved, sized or
// given a child.
class TFormReadScope {
public:
    TFormReadScope() noexcept;
    ~TFormReadScope();
    TFormReadScope(const TFormReadScope&) = delete;
    TFormReadScope& operator=(const TFormReadScope&) = delete;
};
// The number of the calling thread's outermost form read in progress (a new one for every read,
// never one another thread's read has), 0 when none is.
unsigned FormReadSerial() noexcept;

// Every published component field of the root must hold a component once the form is read
// (a field without a component of its name would stay nil); EReadError otherwise.
void CheckFieldsBound(TComponent* Root, int Line);

// Reads the form resources of Instance's class and of its ancestors up to (not including)
// RootAncestor, oldest first, each from the module that holds its class; answers false when
// none of them has one. Loaded runs once, after the last.
bool InitInheritedComponent(TComponent* Instance, const TMetaClass& RootAncestor);
// Reads form text or a named RCDATA form resource into Root (one level), with Loaded.
void ReadComponentText(const std::string& Text, TComponent* Root, const std::string& SourceName = std::string());
void ReadComponentRes(HMODULE Module, const std::string& ResName, TComponent* Root);
// The names of the form resources a module holds (RCDATA whose text begins with "object" or
// "inherited"), so a library's test can load every form it ships.
std::vector<std::string> FormResourceNames(HMODULE Module);

// A root container without a window, read from its form resource like a form, with the
// creation-order switch: in the old order OnCreate runs at the end of construction's reading
// step (before the rest of a derived Init), in the new order after the whole Init chain.
class TDataModule : public TComponent {
    PW_DECLARE_CLASS(TDataModule, TComponent)

    static TDataModule* Create(TComponent* AOwner) { return Construct<TDataModule>(AOwner); }
    // Without reading a resource.
    static TDataModule* CreateNew(TComponent* AOwner);
    void Init(TComponent* AOwner);
    void InitNew(TComponent* AOwner);
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void Destroy() override;
    void DefineProperties(TFiler& Filer) override;

    bool OldCreateOrder() const noexcept { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) noexcept { FOldCreateOrder = Value; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    bool FOldCreateOrder = false;
};
