// The address a contact read from another file gets: its lines joined by the custom of its
// country, and the name of the address layout it fits.
#include "exchange/import/ImportHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(ImportHelpersTest, AnAddressIsComposedByTheCustomOfItsCountry)
{
    const struct {
        const char *line1, *line2, *town, *county, *postcode, *country;
        BOOL bIncludeCountry;
        const char *defaultCountry, *address, *outCountry, *form;
    } cases[] = {
        // A town alone in the default country "USA": the town, and no layout (line 1 is missing).
        {"", "", "Springfield", "", "", "", FALSE, "USA", "Springfield", "USA", ""},
        {"1 Main St", "", "Springfield", "IL", "62701", "", FALSE, "USA", "1 Main St\r\nSpringfield, IL\r\n62701",
         "USA", "USA-3line"},
        // The country must be the default as written to leave it out.
        {"1 Main St", "Suite 4", "Springfield", "IL", "62701", "u.s.a", FALSE, "U.S.A",
         "1 Main St\r\nSuite 4\r\nSpringfield\r\nIL, 62701\r\nu.s.a", "u.s.a", "International-5line"},
        // No town: no layout.
        {"1 Main St", "", "", "IL", "62701", "", FALSE, "United States", "1 Main St\r\nIL\r\n62701", "United States",
         ""},
        {"2 High St", "", "Bath", "Somerset", "BA1 1AA", "", FALSE, "UK", "2 High St\r\nBath\r\nSomerset, BA1 1AA",
         "UK", "UK-3line"},
        {"2 High St", "", "Bath", "", "BA1 1AA", "UK", FALSE, "UK", "2 High St\r\nBath\r\nBA1 1AA", "UK", ""},
        {"1 Rue Haute", "", "Paris", "", "75001", "France", FALSE, "UK", "1 Rue Haute\r\nParis\r\n75001\r\nFrance",
         "France", "International-4line"},
        {"2 High St", "", "Bath", "Somerset", "BA1 1AA", "", TRUE, "UK", "2 High St\r\nBath\r\nSomerset, BA1 1AA\r\nUK",
         "UK", "International-4line"},
        // No part of an address: what was there stays.
        {"", "", "", "", "", "France", FALSE, "UK", "kept", "France", "kept form"},
    };
    for (const auto& c : cases) {
        CString address = "kept", country, form = "kept form";
        FormatAddressByCountry(c.line1, c.line2, "", c.town, c.county, c.postcode, c.country, c.bIncludeCountry,
                               c.defaultCountry, address, country, form);
        EXPECT_EQ(address, c.address) << c.line1 << "/" << c.town;
        EXPECT_EQ(country, c.outCountry) << c.line1 << "/" << c.town;
        EXPECT_EQ(form, c.form) << c.line1 << "/" << c.town;
    }
}

}  // namespace
