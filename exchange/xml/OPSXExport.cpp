// The exchange file, as this program writes it:
//
//   <?xml version="1.0" encoding="ISO-8859-15"?>            then an empty line
//   <opsg version='2' source='pedivar' sourcever='6.20d' animal='radu' description='...'>
//     <definition>
//       <table name='Cavies' tid='1'>                       the animal table
//         <field name='Name' fid='500' type='string'/>      one per numbered field (fid > 0)
//         ... the animal's extra declarations (Pre Title ... Full Breed Description)
//       </table>
//       <table name='Contacts' tid='2'> ... </table>        only with the contacts
//     </definition>
//     <data>
//       <t tid='1'>
//         <record>
//           <f fid='500'>Name</f>                           fields with a value, in table order
//           <g> ... </g>                                    a group around related fields
//         </record>
//       </t>
//       <t tid='2'> ... </t>                                only with the contacts
//     </data>
//   </opsg>
//
// Rules: (1) every line is its indent in blanks, its text and CR LF; the indent grows by 2
// after a start tag with children and shrinks by 2 before its end tag. (2) Values are element
// content: LF is "&#013;", CR is dropped, '&', '<' and '>' are "&#038;", "&#060;", "&#062;".
// (3) Attribute values also escape the apostrophe and quotation mark, so that a description
// can never end its attribute. (4) The bytes are ISO-8859-15; a character that set lacks is a
// numeric reference ("&#8217;"), so nothing of the program's UTF-8 text is lost. (5) Dates are
// yyyymmdd, flags 1 or 0, counts decimal, money "-?units.hundredths" without grouping, whatever
// the user's locale (format='%a.%b'). (6) Negative exchange ids are fields only this program
// has: never declared, but written in the data.
#include "exchange/xml/OPSXExport.h"

#include "foundation/NumberText.h"
#include "foundation/PackedArray.h"
#include "foundation/StringUtil.h"
#include "foundation/Terms.h"

#include "database/EntConfig.h"
#include "database/FieldIds.h"
#include "database/RegDoc.h"
#include "fields/BOOLFieldVal.h"
#include "fields/CurrencyFieldVal.h"
#include "fields/DateFieldVal.h"
#include "fields/FieldValHost.h"
#include "fields/IntFieldVal.h"
#include "fields/TextFieldVal.h"
#include "registers/Reg.h"
#include "registers/UnreliableEnts.h"

#include "exchange/ExportOutput.h"
#include "exchange/ImportReport.h"
#include "exchange/import/ImportFields.h"
#include "exchange/xml/OPSXFields.h"
#include "exchange/xml/XmlText.h"
#include "records/RegisterNumbers.h"
#include "records/animal/AnimalEnt.h"
#include "records/animal/AnimalExchange.h"
#include "records/contact/ContactEnt.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

CString CExportOPSXSettings::ToString() const
{
    CStringArray items;
    items.Add("a");
    items.Add(m_strFileName);
    items.Add(m_strDescription);
    items.Add(m_bIncludeContacts ? "t" : "f");
    items.Add(m_bIncludeUserFields ? "t" : "f");
    return PackStringArray(items);
}

void CExportOPSXSettings::FromString(const CString& text)
{
    CStringArray items;
    int nContacts = 0, nUserFields = 0;
    if (!UnpackStringArray(text, items) || items.GetSize() != 5 || items[0] != "a" ||
        !StrToBool3(items[3], nContacts) || !StrToBool3(items[4], nUserFields)) {
        SetDefaults();
        return;
    }
    m_strFileName = items[1];
    m_strDescription = items[2];
    m_bIncludeContacts = nContacts == 1;
    m_bIncludeUserFields = nUserFields == 1;
}

namespace {

constexpr int kAnimalTid = 1;
constexpr int kContactTid = 2;

// A value as element content, still UTF-8: the line writer makes it Latin-9.
CString EscapeValue(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\n':
            out += "&#013;";
            break;
        case '\r':
            break;
        case '&':
            out += "&#038;";
            break;
        case '<':
            out += "&#060;";
            break;
        case '>':
            out += "&#062;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

CString EscapeAttribute(const CString& text)
{
    CString out = EscapeValue(text);
    out.Replace("'", "&#039;");
    out.Replace("\"", "&#034;");
    return out;
}

// The money form of the file, the same in every locale.
CString ExchangeCurrencyText(const CCurrencyAmount& pair)
{
    const ULONGLONG n = CurrencyMagnitude(pair.m_dwAmount);
    CString s;
    s.Format("%s%llu.%02llu", IsNegativeCurrencyAmount(pair.m_dwAmount) && n != 0 ? "-" : "", n / 100, n % 100);
    return s;
}

// The type name, extra attributes and value text of a set value; an empty type for a kind the
// file has no form for.
CString ExchangeType(const CFieldVal& v, CString& attributes)
{
    attributes.Empty();
    if (dynamic_cast<const CTextFieldVal*>(&v))
        return "string";
    if (dynamic_cast<const CCurrencyFieldVal*>(&v)) {
        attributes = "format='%a.%b'";
        return "currency";
    }
    if (dynamic_cast<const CBOOLFieldVal*>(&v))
        return "bool";
    if (dynamic_cast<const CDateFieldVal*>(&v))
        return "date";
    if (dynamic_cast<const CIntFieldVal*>(&v))
        return "int";
    return CString();
}

CString ExchangeValue(const CFieldVal& v)
{
    if (auto* p = dynamic_cast<const CTextFieldVal*>(&v)) {
        // Lines joined by LF whatever ended them.
        CString text = p->GetCanonicalText();
        text.Replace("\r\n", "\n");
        text.Replace('\r', '\n');
        return EscapeValue(text);
    }
    if (auto* p = dynamic_cast<const CCurrencyFieldVal*>(&v))
        return ExchangeCurrencyText(p->GetPair());
    if (auto* p = dynamic_cast<const CDateFieldVal*>(&v)) {
        const CDateYMD d = p->GetDate();
        CString s;
        s.Format("%04d%02d%02d", d.m_year, d.m_month, d.m_day);
        return s;
    }
    if (auto* p = dynamic_cast<const CBOOLFieldVal*>(&v))
        return p->GetCanonicalText() == "t" ? "1" : "0";
    if (auto* p = dynamic_cast<const CIntFieldVal*>(&v))
        return p->GetCanonicalText();
    return CString();
}

class COPSXWriter {
public:
    COPSXWriter(CRegDoc& doc, CExportOutput& out, const CExportOPSXSettings& settings)
        : m_doc(doc), m_out(out), m_settings(settings), m_animalHooks(AnimalHooks()), m_contactHooks(ContactHooks())
    {}

    // Lines gather in a buffer and go out in large blocks: one write per line cost more than
    // the rest of the export.
    void Line(const CString& text)
    {
        m_buffer.append(static_cast<size_t>(m_nIndent), ' ');
        const int nLeftOut = AppendXmlLineToLatin9(m_buffer, text);
        m_buffer += "\r\n";
        if (nLeftOut)
            NoteLeftOut(text, nLeftOut);
        else if (text.Left(13) == "<field name='")
            NoteDeclaration(text);
        if (m_buffer.size() >= kFlushAt)
            Flush();
    }

    // The characters of a value that XML 1.0 cannot hold (a control character) are left out of
    // the file; each record changed so is reported with the fields it lost them from.
    void NoteLeftOut(const CString& text, int nLeftOut)
    {
        m_nLeftOut += nLeftOut;
        int fid = 0;
        if (text.Left(8) == "<f fid='" && StrToInt(text.Mid(8, text.Find('\'', 8) - 8), fid) &&
            std::find(m_leftOutFids.begin(), m_leftOutFids.end(), fid) == m_leftOutFids.end())
            m_leftOutFids.push_back(fid);
    }
    void NoteDeclaration(const CString& text)
    {
        const int nameEnd = text.Find('\'', 13);
        const int fidAt = text.Find("fid='", nameEnd);
        int fid = 0;
        if (nameEnd > 0 && fidAt > 0 && StrToInt(text.Mid(fidAt + 5, text.Find('\'', fidAt + 5) - fidAt - 5), fid))
            m_fieldNames[fid] = text.Mid(13, nameEnd - 13);
    }
    // Starts a record's count; the report's line when it lost characters.
    void BeginRecord()
    {
        m_nLeftOut = 0;
        m_leftOutFids.clear();
    }
    void ReportLeftOut(CImportReport& report, const CString& kind, const CString& name, int nRecord)
    {
        if (m_nLeftOut == 0)
            return;
        CString fields;
        for (int fid : m_leftOutFids) {
            const auto it = m_fieldNames.find(fid);
            fields +=
                (fields.IsEmpty() ? "" : ", ") + (it != m_fieldNames.end() ? it->second : LinkedContactLabel(fid));
        }
        // The name as the file has it, so that the user finds the record.
        CString shown;
        for (int i = 0; i < name.GetLength(); ++i)
            if (static_cast<unsigned char>(name[i]) >= 0x20 || name[i] == '\t')
                shown += name[i];
        CString message;
        message.Format("%s '%s': %d control character%s left out, which XML cannot hold%s%s", kind.GetString(),
                       shown.GetString(), m_nLeftOut, m_nLeftOut == 1 ? "" : "s", fields.IsEmpty() ? "" : ", from ",
                       fields.GetString());
        CImportPlace place;
        place.m_nRecord = nRecord;
        report.Warn(place, message);
    }
    void Flush()
    {
        if (!m_buffer.empty())
            m_out.Write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    void Indent(int n) { m_nIndent = std::max(0, m_nIndent + n); }

    SAnimalExchangeWriter AnimalHooks()
    {
        SAnimalExchangeWriter w;
        w.writeLine = [this](const CString& line) {
            Line(line);
            return TRUE;
        };
        w.indent = [this](int n) { Indent(n); };
        w.escape = EscapeValue;
        w.getContact = [this](int nEntry) -> CEnt* {
            CReg* pContacts = m_doc.GetReg(breg_contacts);
            if (!pContacts || !pContacts->IsEntAllocated(nEntry))
                return nullptr;
            CEnt* pContact = pContacts->GetEnt(nEntry);
            m_damaged.Note(*pContacts, nEntry);
            return pContact;
        };
        return w;
    }
    SContactExchangeWriter ContactHooks()
    {
        SContactExchangeWriter w;
        w.writeLine = [this](const CString& line) {
            Line(line);
            return TRUE;
        };
        w.indent = [this](int n) { Indent(n); };
        return w;
    }

    // An animal's linked contact travels as a group of four values (full name, title, forenames,
    // surname) from the base of its link; they have no declaration of their own.
    CString LinkedContactLabel(int fid) const
    {
        static const struct {
            int nBase;
            EField link;
        } kGroups[] = {{575, a_refcontact_usualvet},
                       {606, a_refcontact_soldto},
                       {612, a_refcontact_purchasedfrom},
                       {630, a_refcontact_breeder},
                       {634, a_refcontact_owner}};
        static const EField kParts[] = {FIELD_NONE, c_str_title, c_str_forename, c_str_surname};
        CReg* pAnimals = m_doc.GetReg(breg_animals);
        CReg* pContacts = m_doc.GetReg(breg_contacts);
        for (const auto& g : kGroups) {
            if (fid < g.nBase || fid > g.nBase + 3 || !pAnimals || !pContacts)
                continue;
            const EField part = kParts[fid - g.nBase];
            return ExpandTerms(pAnimals->GetConfig()->GetFieldDescriptionLine(g.link, 0)) + " " +
                   (part == FIELD_NONE ? CString("Full Name")
                                       : ExpandTerms(pContacts->GetConfig()->GetFieldDescriptionLine(part, 0)));
        }
        return IntToStr(fid);
    }

    void TableDefinition(CReg& reg, LPCTSTR pszName, int nTid)
    {
        CDWordArray codes, subFields, opens, closes;
        CFieldArray fields;
        GetOPSXFieldChoices(reg, codes, fields, subFields, opens, closes, m_settings.m_bIncludeUserFields);
        CString line;
        line.Format("<table name='%s' tid='%d'>", EscapeAttribute(pszName).GetString(), nTid);
        Line(line);
        Indent(2);
        std::set<int> handled;
        for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
            const int fid = static_cast<int>(codes[i]);
            if (!handled.insert(fid).second || fid <= 0)
                continue;
            const EField field = fields[i];
            const EField sub = static_cast<EField>(subFields[i]);
            CReg* pOwner = &reg;
            CString name = ExpandTerms(reg.GetConfig()->GetFieldDescriptionLine(field, 0));
            EField described = field;
            if (sub != FIELD_NONE) {
                pOwner = GetLinkTarget(reg, field);
                if (!pOwner)
                    continue;
                name += " " + ExpandTerms(pOwner->GetConfig()->GetFieldDescriptionLine(sub, 0));
                described = sub;
            }
            std::unique_ptr<CFieldVal> pKind(pOwner->GetConfig()->NewFieldVal(described));
            CString attributes;
            const CString type = pKind ? ExchangeType(*pKind, attributes) : CString();
            line.Format("<field name='%s' fid='%d' type='%s'%s%s/>", EscapeAttribute(name).GetString(), fid,
                        type.GetString(), attributes.IsEmpty() ? "" : " ", attributes.GetString());
            Line(line);
        }
        if (nTid == kAnimalTid)
            WriteAnimalExchangeDeclarations(m_animalHooks);
        else
            WriteContactExchangeDeclarations(m_contactHooks);
        Indent(-2);
        Line("</table>");
    }

    // FALSE when the user cancelled.
    BOOL TableData(CReg& reg, const std::vector<int>& entries, int nTid, const OPSXProgress& progress, int& nDone,
                   int nTotal, CImportReport& report)
    {
        CDWordArray codes, subFields, opens, closes;
        CFieldArray fields;
        GetOPSXFieldChoices(reg, codes, fields, subFields, opens, closes, m_settings.m_bIncludeUserFields);
        CString line;
        line.Format("<t tid='%d'>", nTid);
        Line(line);
        Indent(2);
        int nSinceTrim = 0, nRecord = 0;
        const CString kind = ToTitleCase(ExpandTerms(reg.GetConfig()->m_strSingularName));
        // Records are read without making them resident: a large export passes each only once.
        std::unique_ptr<CEnt> pScratch, pLinkedScratch;
        for (int nEntry : entries) {
            CEnt* pEnt = reg.PeekEnt(nEntry, pScratch);
            if (!pEnt)
                continue;
            ++nRecord;
            BeginRecord();
            Line("<record>");
            Indent(2);
            BOOL bGroupOpen = FALSE, bPending = FALSE;
            for (INT_PTR i = 0; i < codes.GetSize(); ++i) {
                if (opens[i])
                    bPending = TRUE;
                const EField field = fields[i];
                const EField sub = static_cast<EField>(subFields[i]);
                const CFieldVal* pValue = nullptr;
                if (!pEnt->IsFieldEmpty(field)) {
                    if (sub != FIELD_NONE) {
                        CReg* pTarget = GetLinkTarget(reg, field);
                        const int nLinked = pEnt->GetRefOrDefault(field, ENTRY_NONE);
                        CEnt* pLinked = pTarget && nLinked != ENTRY_NONE && pTarget->IsEntAllocated(nLinked)
                                            ? pTarget->PeekEnt(nLinked, pLinkedScratch)
                                            : nullptr;
                        if (pLinked && !pLinked->IsFieldEmpty(sub)) {
                            pValue = pLinked->GetFieldVal(sub);
                            m_damaged.Note(*pTarget, nLinked);
                        }
                    } else
                        pValue = pEnt->GetFieldVal(field);
                }
                CString attributes;
                if (pValue && !ExchangeType(*pValue, attributes).IsEmpty()) {
                    if (bPending && !bGroupOpen) {
                        Line("<g>");
                        Indent(2);
                        bGroupOpen = TRUE;
                    }
                    line.Format("<f fid='%d'%s%s>%s</f>", static_cast<int>(codes[i]), attributes.IsEmpty() ? "" : " ",
                                attributes.GetString(), ExchangeValue(*pValue).GetString());
                    Line(line);
                }
                if (closes[i]) {
                    if (bGroupOpen) {
                        Indent(-2);
                        Line("</g>");
                    }
                    bGroupOpen = bPending = FALSE;
                }
            }
            if (nTid == kAnimalTid)
                WriteAnimalExchangeRecord(*static_cast<CAnimalEnt*>(pEnt), m_animalHooks);
            else
                WriteContactExchangeRecord(
                    *static_cast<CContactEnt*>(pEnt), m_contactHooks, [&reg](const CString& name, CString& stringForm) {
                        return GetFieldValHost(&reg).LookupTextFieldMask(c_str_addrmask, name, stringForm);
                    });
            Indent(-2);
            Line("</record>");
            ReportLeftOut(report, kind,
                          nTid == kAnimalTid ? pEnt->GetTextFieldVal(a_str_name)
                                             : static_cast<CContactEnt*>(pEnt)->GetFullName(),
                          nRecord);
            report.CountWritten();
            m_damaged.Note(reg, nEntry);
            if (++nSinceTrim >= 100) {
                reg.TrimResidentEnts(FALSE);
                nSinceTrim = 0;
            }
            if (progress && !progress(++nDone, nTotal)) {
                report.Cancel();
                return FALSE;
            }
        }
        Indent(-2);
        Line("</t>");
        return TRUE;
    }

    // The damaged records written, as a record or as a record's linked values.
    CUnreliableEnts m_damaged;

private:
    CRegDoc& m_doc;
    CExportOutput& m_out;
    static constexpr size_t kFlushAt = size_t(1) << 20;
    std::string m_buffer;
    const CExportOPSXSettings& m_settings;
    int m_nIndent = 0;
    // The current record's characters left out and the fields they were in; the declared
    // fields' names by exchange id.
    int m_nLeftOut = 0;
    std::vector<int> m_leftOutFids;
    std::map<int, CString> m_fieldNames;
    // Made once: the hooks run for every record.
    SAnimalExchangeWriter m_animalHooks;
    SContactExchangeWriter m_contactHooks;
};

}  // namespace

void WriteOPSX(CRegDoc& doc, const std::vector<int>& animals, const CExportOPSXSettings& settings,
               CExportOutput& output, CImportReport& report, const OPSXProgress& progress)
{
    CReg* pAnimals = doc.GetReg(breg_animals);
    CReg* pContacts = settings.m_bIncludeContacts ? doc.GetReg(breg_contacts) : nullptr;
    if (!pAnimals || (settings.m_bIncludeContacts && !pContacts)) {
        report.Error(CImportPlace(), "There is no such register.");
        return;
    }
    // The animals in entry order, each once; the contacts that breed or own them.
    std::vector<int> chosen;
    for (int n : animals)
        if (pAnimals->IsEntAllocated(n))
            chosen.push_back(n);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    std::vector<int> contacts;
    if (pContacts) {
        std::set<int> marked;
        static const EField kLinks[] = {a_refcontact_breeder, a_refcontact_breeder2, a_refcontact_breeder3,
                                        a_refcontact_owner,   a_refcontact_owner2,   a_refcontact_owner3};
        for (int n : chosen) {
            CEnt* pAnimal = pAnimals->GetEnt(n);
            for (EField link : kLinks) {
                const int c = pAnimal ? pAnimal->GetRefOrDefault(link, ENTRY_NONE) : ENTRY_NONE;
                if (c != ENTRY_NONE && pContacts->IsEntAllocated(c))
                    marked.insert(c);
            }
        }
        contacts.assign(marked.begin(), marked.end());
    }

    COPSXWriter w(doc, output, settings);
    CString line = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";
    w.Line(line);
    w.Line(CString());
    line.Format("<opsg version='2' source='pedivar' sourcever='6.20d' animal='radu' description='%s'>",
                EscapeAttribute(settings.m_strDescription).GetString());
    w.BeginRecord();
    w.Line(line);
    w.ReportLeftOut(report, "The description", settings.m_strDescription, 0);
    w.Indent(2);
    w.Line("<definition>");
    w.Indent(2);
    w.TableDefinition(*pAnimals, "Cavies", kAnimalTid);
    if (pContacts)
        w.TableDefinition(*pContacts, "Contacts", kContactTid);
    w.Indent(-2);
    w.Line("</definition>");
    w.Line("<data>");
    w.Indent(2);
    const int nTotal = static_cast<int>(chosen.size() + contacts.size());
    int nDone = 0;
    if (!w.TableData(*pAnimals, chosen, kAnimalTid, progress, nDone, nTotal, report) ||
        (pContacts && !w.TableData(*pContacts, contacts, kContactTid, progress, nDone, nTotal, report))) {
        w.Flush();
        return;
    }
    w.Indent(-2);
    w.Line("</data>");
    w.Indent(-2);
    w.Line("</opsg>");
    w.Flush();
    WarnOfUnreliableEnts(w.m_damaged, report);
}

BOOL ExportOPSXToFile(CRegDoc& doc, const std::vector<int>& animals, const CExportOPSXSettings& settings,
                      LPCTSTR pszTarget, CImportReport& report, const OPSXProgress& progress)
{
    return RunExportToFile(pszTarget, report,
                           [&](CExportOutput& out) { WriteOPSX(doc, animals, settings, out, report, progress); });
}
