// The contact values of the sample data: fictitious breeders, vets, a judge, clubs, show
// managers and a supplier, written the British, the international or the United States way.
// Every name, address, number and address on the net is invented (the numbers are from the
// ranges kept for fiction, the addresses on the net under example.com and example.org).
#include "foundation/LocaleSettings.h"

#include "breeding/document/SampleData.h"

namespace {
struct SSampleContact {
    LPCTSTR role;
    LPCTSTR name;   // title^forenames^surname
    LPCTSTR line1;  // an extra first line (a suite, "c/o") or empty
    LPCTSTR street;
    LPCTSTR town;
    LPCTSTR county;  // empty: a three-line British address
    LPCTSTR postcode;
    LPCTSTR state;
    LPCTSTR zip;
    int number;     // the last three digits of the fictitious telephone numbers
    LPCTSTR email;  // user part; empty: no e-mail address
    LPCTSTR web;    // path under www.example.org; empty: no web site
};

// The domestic contacts, in the order of the map's names.
const SSampleContact kDomestic[] = {
    // The first breeder's e-mail and web site are left empty.
    {"DomesticBreeder1", "Mrs^Jane^Ashworth", "", "3 Orchard Row", "Little Burton", "Westshire", "ZZ1 4QT", "OR",
     "97401", 101, "", ""},
    {"DomesticBreeder2", "Mr^Peter^Lindqvist", "", "17 Mill Lane", "Harwood", "", "ZZ2 7LB", "WA", "98101", 102,
     "peter.lindqvist", "lindqvist-~animals~"},
    {"DomesticBreeder3", "Miss^Amy^Carrow", "", "Rose Cottage", "Elmsford", "Northvale", "ZZ3 1AA", "ID", "83701", 103,
     "amy.carrow", "carrow-stud"},
    {"DomesticBreeder4", "Dr^Owen^Pryce", "", "41 Quarry Road", "Tanbridge", "Westshire", "ZZ4 9PR", "MT", "59601", 104,
     "owen.pryce", ""},
    {"DomesticBreeder5", "Ms^Lucy^Fenwick", "", "2 The Green", "Upper Hale", "", "ZZ5 3GG", "NV", "89501", 105,
     "lucy.fenwick", "fenwick-~animals~"},
    {"Vet1", "Mr^Daniel^Hurst", "Riverside Veterinary Centre", "8 Bridge Street", "Tanbridge", "Westshire", "ZZ4 2BS",
     "OR", "97402", 110, "riverside.vets", "riverside-vets"},
    {"Vet2", "Mrs^Helen^Okafor", "Hill Farm Surgery", "Hill Farm", "Elmsford", "Northvale", "ZZ3 6HF", "ID", "83702",
     111, "hillfarm.surgery", ""},
    {"StudOwner1", "Mr^George^Whitlock", "", "5 Beech Avenue", "Harwood", "", "ZZ2 5BA", "WA", "98102", 120,
     "george.whitlock", "whitlock-stud"},
    {"Judge1", "Mrs^Margaret^Doyle", "", "11 Church Walk", "Little Burton", "Westshire", "ZZ1 8CW", "OR", "97403", 130,
     "margaret.doyle", ""},
    {"Club1", "^^~Animal~shire ~Animal~ Club", "c/o The Secretary", "The Village Hall", "Upper Hale", "Northvale",
     "ZZ5 1VH", "NV", "89502", 140, "secretary.club1", "~animal~shire-club"},
    {"Club2", "^^Northvale Rare ~Breeds~ Society", "c/o The Secretary", "9 Station Road", "Elmsford", "Northvale",
     "ZZ3 2SR", "ID", "83703", 141, "secretary.club2", "northvale-society"},
    {"Club3", "^^Westshire Junior ~Animal~ Club", "", "12 School Lane", "Tanbridge", "Westshire", "ZZ4 4SL", "MT",
     "59602", 142, "secretary.club3", ""},
    {"ShowManager1", "Mr^Frank^Ellery", "", "6 Meadow Close", "Harwood", "", "ZZ2 3MC", "WA", "98103", 150,
     "frank.ellery", ""},
    {"ShowManager2", "Mrs^Susan^Moretti", "", "20 Park Drive", "Little Burton", "Westshire", "ZZ1 6PD", "OR", "97404",
     151, "susan.moretti", ""},
    {"Supplier1", "^^Greenfield Feeds and Bedding", "Unit 4", "Canal Trading Estate", "Tanbridge", "Westshire",
     "ZZ4 8CT", "MT", "59603", 160, "orders.greenfield", "greenfield-feeds"},
};

struct SForeignContact {
    LPCTSTR role;
    LPCTSTR name;
    LPCTSTR address;  // lines separated by commas, the country last
    LPCTSTR country;
    LPCTSTR phone;
    LPCTSTR email;
    LPCTSTR web;
};

// Abroad seen from the United Kingdom and the international table, and from the United States.
const SForeignContact kForeignFromEurope[] = {
    {"ForeignBreeder1", "Mevr^Anke^de Vries", "Lindelaan 14,1234 ZZ Voorbeeld,~Country_Netherlands~",
     "~Country_Netherlands~", "+31 20 555 0170", "anke.devries", "devries-~animals~"},
    {"ForeignBreeder2", "Mr^Carl^Benton", "1402 Cedar Street,Apartment 6,Eugene\\, OR 97405,~Country_UnitedStates~",
     "~Country_UnitedStates~", "+1 541-555-0171", "carl.benton", "benton-~animals~"},
};
const SForeignContact kForeignFromAmerica[] = {
    {"ForeignBreeder1", "Mrs^Fiona^Gale", "3 Harbour View,Portford,Eastshire,ZZ9 2HV,~Country_UnitedKingdom~",
     "~Country_UnitedKingdom~", "+44 1632 960170", "fiona.gale", "gale-~animals~"},
    {"ForeignBreeder2", "Mevr^Anke^de Vries", "Lindelaan 14,1234 ZZ Voorbeeld,~Country_Netherlands~",
     "~Country_Netherlands~", "+31 20 555 0171", "anke.devries", "devries-~animals~"},
};

void Add(CStringArray& names, CStringArray& values, const CString& name, const CString& value)
{
    names.Add(name);
    values.Add(value);
}

CString WebAddress(LPCTSTR web)
{
    return *web ? CString("www.example.org/") + web : CString();
}

CString EmailAddress(LPCTSTR email)
{
    return *email ? CString(email) + "@example.com" : CString();
}
}  // namespace

void GetSampleContactValues(ESampleContactTable table, CStringArray& names, CStringArray& values)
{
    names.RemoveAll();
    values.RemoveAll();
    const BOOL bAmerican = table == sampleContactsUS;
    switch (table) {
    case sampleContactsUK:
        Add(names, values, "DomesticCountry", "~Country_UnitedKingdom~");
        break;
    case sampleContactsInternational:
        Add(names, values, "DomesticCountry", GetLocaleCountryName());
        break;
    case sampleContactsUS:
        Add(names, values, "DomesticCountry", "~Country_UnitedStates~");
        break;
    }
    for (const SForeignContact& f : bAmerican ? kForeignFromAmerica : kForeignFromEurope) {
        const CString role = f.role;
        Add(names, values, role + "Name", f.name);
        Add(names, values, role + "Address", f.address);
        Add(names, values, role + "AddrMask", "International-5line");
        Add(names, values, role + "Country", f.country);
        Add(names, values, role + "Phone", f.phone);
        Add(names, values, role + "PhoneMask", f.phone[2] == ' ' ? "Country Area-Num" : "Country Area-Exchg-Num");
        Add(names, values, role + "Email", EmailAddress(f.email));
        Add(names, values, role + "WebSite", WebAddress(f.web));
    }
    for (const SSampleContact& c : kDomestic) {
        const CString role = c.role;
        CString address, mask, phone, phoneMask;
        if (bAmerican) {
            // Street (and a first line), then "Town, ST zip": the comma inside a line is kept.
            address = (*c.line1 ? CString(c.line1) + "," : CString()) + c.street + "," + c.town + "\\, " + c.state +
                      " " + c.zip;
            mask = *c.line1 ? "USA-3line" : "USA-2line";
            if (role.Find("Club") == 0 && *c.line1) {
                address += ",!DomesticCountry!";
                mask = "USA-4line";
            }
            phone.Format("541-555-0%03d", c.number);
            phoneMask = "Area-Exchg-Num";
        } else {
            CString lines;
            if (*c.line1)
                lines += CString(c.line1) + ",";
            lines += CString(c.street) + "," + c.town + ",";
            if (*c.county)
                lines += CString(c.county) + ",";
            lines += c.postcode;
            const int count = (*c.line1 ? 1 : 0) + 3 + (*c.county ? 1 : 0);
            if (table == sampleContactsUK) {
                address = lines;
                mask = count <= 3 ? "UK-3line" : "UK-4line";
                phone.Format("01632 960%03d", c.number);
                phoneMask = "Area Num";
            } else {
                address = lines + ",!DomesticCountry!";
                mask = count + 1 <= 4 ? "International-4line" : "International-5line";
                phone.Format("+44 1632 960%03d", c.number);
                phoneMask = "Country Area-Num";
            }
        }
        Add(names, values, role + "Name", c.name);
        Add(names, values, role + "Address", address);
        Add(names, values, role + "AddrMask", mask);
        Add(names, values, role + "Phone", phone);
        Add(names, values, role + "PhoneMask", phoneMask);
        Add(names, values, role + "Email", EmailAddress(c.email));
        Add(names, values, role + "WebSite", WebAddress(c.web));
    }
}

ESampleContactTable GetSampleContactTableForCountry()
{
    if (IsUKCountrySetting())
        return sampleContactsUK;
    if (IsKnownCountrySetting())
        return sampleContactsInternational;
    return sampleContactsUS;
}
