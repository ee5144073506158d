/*
 * Keeps one program-wide pointer to the installed chooser and falls back to a built-in one that
 * answers without asking while that pointer is null.
 */
#include "breeding/LookupChooser.h"

namespace {
class CTakeEverything : public CLookupChooser {
public:
    int ChooseOne(const CString&, const CStringArray& names) override { return names.GetSize() > 0 ? 0 : -1; }
    BOOL ChooseSeveral(const CString&, const CString&, const CStringArray& items, CDWordArray& selected) override
    {
        selected.RemoveAll();
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            selected.Add(static_cast<DWORD>(i));
        return TRUE;
    }
};

CLookupChooser*& Installed()
{
    // Being local, the pointer is ready at the first call, even during static initialisation.
    static CLookupChooser* pChooser = nullptr;
    return pChooser;
}
}  // namespace

CLookupChooser& GetLookupChooser()
{
    static CTakeEverything everything;
    return Installed() ? *Installed() : everything;
}

CLookupChooser* SetLookupChooser(CLookupChooser* pChooser)
{
    CLookupChooser* pOld = Installed();
    Installed() = pChooser;
    return pOld;
}
