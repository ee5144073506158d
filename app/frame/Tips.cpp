/*
 * Keeps the built-in tips as one constant table and hands them out by position. A caller asks for
 * the count, picks an index below it and gets a reference to that entry. The texts leave here raw,
 * with the terms in tildes and the bold marks still in them, so expanding the terms and joining
 * the lines is left to whoever shows a tip. Nothing in the table changes while the program runs,
 * so the calls need no set-up and may come in either order.
 */
#include "app/frame/Tips.h"

#include <iterator>

namespace {

// The order is part of the data, because a tip is known only by its place: an entry put in the
// middle moves each later one up by one, and a number kept from an earlier run then names another
// tip, while one added at the end leaves the rest alone. Neighbouring literals are joined with
// nothing between them, so the \n closing a piece also parts two words; without it "miss." and
// "Click" would become "miss.Click". Two in a row start a new paragraph. The commas matter as
// well: without the one after a title, title and body would merge into one string.
const CBuiltInTip kTips[] = {
    {"Tip Of The Day",
     "These tips show you features of ~AppName~ that you might otherwise miss.\n"
     "Click {b+}Next Tip{b-} to see another one.\n\n"
     "If you would rather not see them when ~AppName~ starts, clear the box below. You can\n"
     "always show them again from the {b+}Help{b-} menu.",
     ""},
    {"Help Pages",
     "The help pages explain the common tasks, such as adding ~animals~, printing a pedigree,\n"
     "importing data and ~customising~ your forms, subject by subject.\n\n"
     "Choose {b+}Reference{b-} from the {b+}Help{b-} menu to see the list.",
     ""},
    {"Frequently Asked Questions",
     "Many questions have been asked before. Choose {b+}Frequently Asked Questions...{b-} from the\n"
     "{b+}Help{b-} menu for the answers to the most common ones.",
     ""},
    {"Backups",
     "Your records are valuable. Take a backup regularly with {b+}Backup...{b-} on the {b+}Database{b-}\n"
     "menu, and keep it on a separate disk or a memory stick.\n\n"
     "~AppName~ also keeps the previous versions of your database file beside it each time it saves.",
     ""},
    {"User Defined Fields",
     "Every record has spare fields you can name yourself: texts, dates, flags, amounts and counts.\n"
     "Give them names with {b+}Field Names...{b-} on the {b+}Configure{b-} menu and they appear in the\n"
     "record windows, lists, searches and forms.",
     ""},
    {"Date Formats",
     "Dates can be typed and shown in many orders and styles. Choose the ones you like on the\n"
     "{b+}Date{b-} page of the {b+}Preferences{b-} (Configure menu).",
     ""},
    {"Ancestor Highlighting",
     "Pedigrees can pick out chosen ancestors in ~colour~ or with a background, so that a line of\n"
     "breeding stands out at a glance.",
     ""},
    {"Generations Of Ancestors In Pedigrees",
     "Pedigrees of three to six generations are built in, and you can design your own with as many\n"
     "generations as fit on the page.",
     ""},
    {"Watermarks",
     "A printed form can carry a faint picture or text behind its contents, such as your ~cattery~\n"
     "name or logo.",
     ""},
    {"Calligraphic Text",
     "Decorative texts can be placed on certificates and pedigrees as pictures, for a finished look.", ""},
    {"Inbreeding Coefficients",
     "~AppName~ computes the inbreeding coefficient of every ~animal~ from its pedigree. Set how many\n"
     "generations it looks back on the {b+}Inbreeding{b-} page of the {b+}Preferences{b-}.",
     ""},
    {"~Child~/~Animal~ Sale Agreements/Contracts",
     "Sale agreements and contracts are among the stock forms: they fill in the ~animal~, the buyer and\n"
     "the price for you.",
     ""},
    {"Database Inconsistencies",
     "{b+}Check Database{b-} looks for records that contradict each other, such as a ~mother~ born after\n"
     "her ~children~, and can tag them so you can put them right.",
     ""},
    {"Mating Certificates",
     "Print a mating certificate for any mating record: it shows both parents with their pedigrees.", ""},
    {"Mating Agreements", "Stud agreements can be printed from a mating record, with the fees and the terms you agree.",
     ""},
    {"Mate Selection",
     "The population analyses rank prospective matings by the inbreeding of their ~children~, by\n"
     "influence or by gene diversity, to help you choose pairs.",
     ""},
    {"Mean Kinship",
     "Mean kinship measures how related ~aanimal~ is to the rest of the population: the lower it is,\n"
     "the more valuable that ~animal~ is for keeping the gene pool wide.",
     ""},
    {"Printing To PDF",
     "Any form can be printed to a PDF file, ready to send by e-mail: choose the printer named\n"
     "{b+}PDF{b-} when you print.",
     ""},
    {"Reports",
     "Reports list records in columns that you choose. Design your own with {b+}Report Layouts...{b-}\n"
     "on the {b+}Configure{b-} menu.",
     ""},
    {"Sharing Data With Other Breeders",
     "Records can be exported to a file that other breeders can import into their own database,\n"
     "pedigrees and all.",
     ""},
    {"Autosave",
     "~AppName~ can save your database every few minutes while you work. Set how often on the\n"
     "{b+}Misc{b-} page of the {b+}Preferences{b-}, under {b+}Rarely Changed Options{b-}.",
     ""},
    {"Exporting", "Any list of records can be exported to a text or CSV file for a spreadsheet or another program.",
     ""},
    {"Notes Fields", "Notes fields hold as much text as you like. Use them for anything the other fields do not cover.",
     ""},
    {"Find & Replace",
     "{b+}Find and Replace{b-} changes a text in many records at once, for example after a ~cattery~\n"
     "name changes.",
     ""},
    {"Multiple Tags",
     "Records can carry several tags at once. Tag groups of records and then search, print or export\n"
     "just those.",
     ""},
    {"Pedigree Cover Sheets",
     "A cover sheet can be printed to go with a pedigree, with the ~animal~'s picture and details.", ""},
    {"Print on Different Paper Sizes",
     "Each form remembers its own printer and paper, so pedigrees, labels and envelopes each print\n"
     "on the right paper.",
     ""},
    {"Text Styles",
     "Text styles describe the fonts of your forms. Change a style once with {b+}Text Styles...{b-} on\n"
     "the {b+}Configure{b-} menu and every form that uses it changes.",
     ""},
    {"Title Highlight Styles",
     "Titles of champions and other awards can be shown in their own ~colour~ or style in pedigrees.", ""},
    {"Name Suffixes", "~Animals~ of the same name can be told apart with a suffix that ~AppName~ adds for you.", ""},
    {"Page Borders", "Forms can have a decorative border around the page. Choose one in the form's properties.", ""},
    {"~Litter~ Pedigrees", "A ~litter~ pedigree shows the parents' ancestry once for the whole ~litter~.", ""},
    {"After Titles", "Titles can be shown after ~aanimal~'s name as well as before it.", ""},
    {"Relationship Coefficient",
     "The relationship coefficient says how closely two ~animals~ are related through their common\n"
     "ancestors.",
     ""},
    {"Reverse Pedigrees", "A reverse pedigree shows ~aanimal~'s descendants rather than its ancestors.", ""},
    {"Common Ancestors", "~AppName~ can list the ancestors two ~animals~ share, with how often each appears.", ""},
    {"Similarity Searching",
     "A similarity search finds records whose names are alike, which helps to find the same ~animal~\n"
     "entered twice.",
     ""},
    {"Database Locator",
     "Lost a database? The {b+}Database Locator{b-} searches your disks for ~AppName~ databases and\n"
     "their backups.",
     ""},
    {"Duplicate Text Field Detection",
     "Fields such as registration numbers can be set to warn you when the same value is entered twice.", ""},
    {"Setting Initial Text Field Values And Auto-Numbering",
     "Text fields can start with a value of your choice, or be numbered automatically for each new\n"
     "record.",
     ""},
    {"~Animal~ Sales Enquiries",
     "Record enquiries from prospective buyers with the contact and the ~animal~ they are interested in.", ""},
    {"Recording ~Child~/~Animal~ Sales",
     "When you sell ~aanimal~, record the buyer and the price: the accounts and the ~animal~'s\n"
     "record are updated together.",
     ""},
    {"Searching For Associated Records",
     "From any record you can list the records linked to it: ~aanimal~'s ~children~, its matings, its\n"
     "show results and its vet visits.",
     ""},
    {"Recording ~Child~/~Animal~ Purchases",
     "Record where and when you bought ~aanimal~ and what you paid, and the breeder's details are\n"
     "kept with it.",
     ""},
    {"~Litter~ Mates",
     "The ~litter~ mates of ~aanimal~ are the ~children~ of the same mating; they are listed on the\n"
     "mating record.",
     ""},
    {"Mendelian Genetics",
     "Set up the genes of your breed with {b+}Mendelian Genetics...{b-} on the {b+}Configure{b-} menu, and\n"
     "~AppName~ predicts the ~colours~ of the ~children~ of a mating.",
     ""},
    {"Gene Probability Analysis",
     "The gene probability analysis shows how likely each ~animal~ is to carry a gene, from what is\n"
     "known of its relatives.",
     ""},
    {"Gene Frequency Analysis", "The gene frequency analysis counts how common each allele is in your population.", ""},
};

}  // namespace

// Gives the exclusive upper bound for GetBuiltInTip: with the 48 entries above, the valid indexes
// run from 0 to 47. It is also the figure needed to go round in a circle: the step after 47 is (47
// + 1) % 48 = 0, and the step before 0 is (0 + 48 - 1) % 48 = 47.
int GetBuiltInTipCount()
{
    // The bound comes from the array's type at compile time, so an added or removed tip changes
    // the count by itself. This works only while kTips is a true array: for a plain pointer
    // std::size would not compile. The cast makes the result signed, so comparing it with a
    // negative index or subtracting from it is ordinary integer arithmetic.
    return int(std::size(kTips));
}

// nIndex has to be at least 0 and below GetBuiltInTipCount(); the caller sees to that, since the
// returned reference has no value that could mean "no such tip". Index 0 is the opening tip, "Tip
// Of The Day", and 47 is "Gene Frequency Analysis". Terms occur in titles too, as in "~Litter~
// Mates", so a title needs the same expansion as a body. The footer of each entry is an empty
// string rather than null, so it can be used as text without a test.
const CBuiltInTip& GetBuiltInTip(int nIndex)
{
    // The reference points into the table itself and nothing is copied. The table and its literals
    // live as long as the program, so a caller may keep the reference or its pointers and has
    // nothing to free.
    return kTips[nIndex];
}
