// Opening a name for the system's help: resolved by the host, then tried as a web address, a
// page of a PDF help file, a name the current document knows, a view of the host, a file of the
// host's file system, and last a name the sibling server knows. Every host answer is checked.
#include "RT_ServerImplementation.h"

#include "ClientAPI.h"
#include "Rt_Util.h"
#include "VFSAPI.h"

#include <algorithm>

namespace {

// Answers nil when there is no client; a client whose resolver request fails raises through
// HostCheck rather than answering nil.
TInterfacePtr<IAddressResolver> AddressResolver()
{
    TInterfacePtr<IAddressResolver> resolver;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (client)
        HostCheck(client->GetAddressResolver(resolver.Out()), "IClient.GetAddressResolver");
    return resolver;
}

// All three outputs are overwritten; OpenNamedDocument later tests Part2 as a file of the host's
// file system.
void SplitAddress(IAddressResolver* Resolver, const std::wstring& Address, std::wstring& Protocol,
                  std::wstring& Part2, std::wstring& Part3)
{
    TWideString address(Address.c_str()), protocol, part2, part3;
    HostCheck(Resolver->SplitAddress(address.Get(), protocol.Out(), part2.Out(), part3.Out()),
              "IAddressResolver.SplitAddress");
    Protocol = protocol.Wide();
    Part2 = part2.Wide();
    Part3 = part3.Wide();
}

std::string Ansi(const std::wstring& W)
{
    return WideToAnsi(W);
}

TInterfacePtr<IServerDocument> DocumentOf(IDocumentView* View)
{
    TInterfacePtr<IServerDocument> document;
    HostCheck(View->GetDocument(document.Out()), "IDocumentView.GetDocument");
    return document;
}

// A name handed to the shell must itself begin with the web protocol the host found in it, and
// hold nothing that is not part of an address: the shell never sees a program or a local file.
bool PlainWebAddress(const std::wstring& Name, const std::wstring& Protocol)
{
    std::string name = AnsiUpperCase(Ansi(Name));
    std::string prefix = AnsiUpperCase(Ansi(Protocol)) + ":";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Any character below 32 or a double quote anywhere in the wide name rejects it, even when the
    // prefix matched.
    return std::none_of(Name.begin(), Name.end(), [](wchar_t c) { return c < 32 || c == L'"'; });
}

}  // namespace

bool IsWebProtocol(const std::wstring& Protocol)
{
    const std::string p = Ansi(Protocol);
    return SameText(p, "http") || SameText(p, "ftp") || SameText(p, "https");
}

// The browser preference is checked before any host call; only a web protocol that Name itself
// begins with reaches ShellOpen, and every other case answers false.
bool OpenUrlName(const std::wstring& Name)
{
    if (!ClientGetUseExternalWebBrowser())
        return false;
    TInterfacePtr<IAddressResolver> resolver = AddressResolver();
    if (!resolver)
        return false;
    std::wstring protocol, part2, part3;
    SplitAddress(resolver.Get(), Name, protocol, part2, part3);
    if (!IsWebProtocol(protocol) || !PlainWebAddress(Name, protocol))
        return false;
    ShellOpen(Ansi(Name));
    return true;
}

bool ParsePdfPageName(std::wstring& Name, int& Page)
{
    // Matching runs on an upper-cased ANSI copy, so "#page=" is found too; for
    // "Guide.pdf#page=12", p is 9, Page becomes 12 and u becomes "GUIDE.PDF".
    std::string u = AnsiUpperCase(Ansi(Name));
    const size_t p = u.find("#PAGE=");
    if (p == std::string::npos)
        return false;
    // Page is written before the extension test, so a false answer for "notes.txt#page=3" still
    // leaves Page at 3.
    Page = StrToIntDef(u.substr(p + 6), -1);
    u = u.substr(0, p);
    if (ExtractFileExt(u) != ".PDF")
        return false;
    // The upper-cased path, not the original spelling, is what FindHelpFile receives.
    Name = AnsiToWide(FindHelpFile(u));
    return true;
}

bool OpenNameViaSiblingServer(const std::wstring& Name)
{
    // A web address goes to the browser first; the sibling server is asked only when that fails.
    if (OpenUrlName(Name))
        return true;
    TInterfacePtr<IServerModule> module;
    FindServerModule("Questdesk", module.Out());
    TInterfacePtr<INameOpener> opener = module.Query<INameOpener>(IID_INameOpener);
    if (!opener)
        return false;
    TWideString name(Name.c_str());
    HostBoolean handled = HostFalse;
    HostCheck(opener->OpenName(name.Get(), &handled), "INameOpener.OpenName");
    return handled != HostFalse;
}

void GetViewAddress(IDocumentView* View, std::wstring& Address)
{
    Address.clear();
    TInterfacePtr<IServerDocument> document = DocumentOf(View);
    if (!document)
        return;
    // A document that names itself gives that name as the whole address, with no view name or
    // parameters.
    if (TInterfacePtr<IDocumentIdentity> identity = document.Query<IDocumentIdentity>(IID_IDocumentIdentity)) {
        TWideString name;
        HostCheck(identity->GetName(name.Out()), "IDocumentIdentity.GetName");
        Address = name.Wide();
        return;
    }
    TWideString fileName;
    HostCheck(document->GetFileName(fileName.Out()), "IServerDocument.GetFileName");
    int32_t count = 0;
    HostCheck(document->GetViewCount(&count), "IServerDocument.GetViewCount");
    Address = fileName.Wide();
    // Example: file "a.doc" with two views, view "Main" and parameters "X=1|Y=2" gives
    // "a.doc?ViewName=Main;X=1;Y=2"; with one view it gives "a.doc?X=1;Y=2".
    if (count > 1) {
        TWideString viewName;
        HostCheck(View->GetViewName(viewName.Out()), "IDocumentView.GetViewName");
        Address += L"?ViewName=" + viewName.Wide();
    }
    TWideString parameters;
    HostCheck(View->GetParameters(parameters.Out()), "IDocumentView.GetParameters");
    std::wstring p = parameters.Wide();
    std::replace(p.begin(), p.end(), L'|', L';');
    if (!p.empty())
        Address += (count > 1 ? L";" : L"?") + p;
}

bool ViewMatchesName(IDocumentView* View, const std::wstring& Name)
{
    // A nil view never matches, so FindViewByName can pass whatever the host answered.
    if (!View)
        return false;
    TInterfacePtr<IServerDocument> document = DocumentOf(View);
    // A document that knows its own name decides the match itself; otherwise the built address is
    // compared with Name ignoring case.
    if (TInterfacePtr<IDocumentIdentity> identity = document.Query<IDocumentIdentity>(IID_IDocumentIdentity)) {
        TWideString name(Name.c_str());
        HostBoolean matches = HostFalse;
        HostCheck(identity->MatchesName(name.Get(), &matches), "IDocumentIdentity.MatchesName");
        return matches != HostFalse;
    }
    std::wstring address;
    GetViewAddress(View, address);
    return SameText(Ansi(address), Ansi(Name));
}

void FindViewByName(const std::wstring& Name, IDocumentView** View)
{
    *View = nullptr;
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return;
    int32_t modules = 0;
    HostCheck(client->GetServerModuleCount(&modules), "IClient.GetServerModuleCount");
    // Views are tried module by module, document by document, in index order; nil entries are
    // skipped and the first match ends the search.
    for (int32_t m = 0; m < modules; ++m) {
        TInterfacePtr<IServerModule> module;
        HostCheck(client->GetServerModuleByIndex(m, module.Out()), "IClient.GetServerModuleByIndex");
        if (!module)
            continue;
        int32_t documents = 0;
        HostCheck(module->GetDocumentCount(&documents), "IServerModule.GetDocumentCount");
        for (int32_t d = 0; d < documents; ++d) {
            TInterfacePtr<IServerDocument> document;
            HostCheck(module->GetDocument(d, document.Out()), "IServerModule.GetDocument");
            if (!document)
                continue;
            int32_t views = 0;
            HostCheck(document->GetViewCount(&views), "IServerDocument.GetViewCount");
            for (int32_t v = 0; v < views; ++v) {
                TInterfacePtr<IDocumentView> view;
                HostCheck(document->GetView(v, view.Out()), "IServerDocument.GetView");
                if (ViewMatchesName(view.Get(), Name)) {
                    *View = view.Detach();
                    return;
                }
            }
        }
    }
}

void OpenNamedDocument(const std::wstring& Name)
{
    // Without a client or resolver nothing is opened and nothing is raised.
    TInterfacePtr<IAddressResolver> resolver = AddressResolver();
    if (!resolver)
        return;
    TWideString name(Name.c_str()), resolvedText;
    HostCheck(resolver->ResolveAddress(name.Get(), resolvedText.Out()), "IAddressResolver.ResolveAddress");
    std::wstring resolved = resolvedText.Wide();
    std::wstring protocol, part2, part3;
    SplitAddress(resolver.Get(), resolved, protocol, part2, part3);

    // The first attempt that takes the name ends the request: browser, PDF page, current document,
    // open view, file, sibling server.
    if (OpenUrlName(resolved))
        return;
    int page = 0;
    std::wstring pdf = resolved;
    if (ParsePdfPageName(pdf, page)) {
        OpenPdfAtPage(Ansi(pdf), page);
        return;
    }

    TInterfacePtr<IClient> client = GetClientInterface();
    TInterfacePtr<IDocumentView> current;
    HostCheck(client->GetCurrentView(current.Out()), "IClient.GetCurrentView");
    // The current document takes the name only when it offers a name opener; otherwise the search
    // falls through to the open views.
    if (current) {
        TInterfacePtr<IServerDocument> document = DocumentOf(current.Get());
        if (TInterfacePtr<INameOpener> opener = document.Query<INameOpener>(IID_INameOpener)) {
            // The current document's own name opens nothing; any other name is its to open, and
            // the request ends here whether it did or not.
            if (TInterfacePtr<IDocumentIdentity> identity = document.Query<IDocumentIdentity>(IID_IDocumentIdentity)) {
                TWideString own;
                HostCheck(identity->GetName(own.Out()), "IDocumentIdentity.GetName");
                if (SameText(Ansi(own.Wide()), Ansi(resolved)))
                    return;
            }
            TWideString text(resolved.c_str());
            HostBoolean handled = HostFalse;
            HostCheck(opener->OpenName(text.Get(), &handled), "INameOpener.OpenName");
            return;
        }
    }

    // An open view is brought forward: its document is shown first, then the view is activated
    // when it supports activation.
    TInterfacePtr<IDocumentView> view;
    FindViewByName(resolved, view.Out());
    if (view) {
        TInterfacePtr<IServerDocument> document = DocumentOf(view.Get());
        HostCheck(client->ShowDocument(document.Get()), "IClient.ShowDocument");
        if (TInterfacePtr<IViewActivation> activation = view.Query<IViewActivation>(IID_IViewActivation))
            HostCheck(activation->Activate(), "IViewActivation.Activate");
        return;
    }

    // Only when part2 names an existing file is the resolver asked to open the whole resolved
    // address; its result and done flag are not used.
    if (VFS_FileExists(Ansi(part2))) {
        TWideString text(resolved.c_str());
        TInterfacePtr<IUnknown> opened;
        HostBoolean done = HostFalse;
        HostCheck(resolver->OpenAddress(0, text.Get(), opened.Out(), &done), "IAddressResolver.OpenAddress");
        return;
    }
    // Last resort, which tries the browser again and then the sibling server; whether it opened
    // anything is not reported.
    OpenNameViaSiblingServer(resolved);
}
