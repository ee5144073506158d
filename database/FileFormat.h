// The database file, on one page: its blocks, their offsets and sizes, and the numbered rules
// by which it is saved. Nothing here is code; the readers and writers named in parentheses are
// the truth, and tests that check a rule name it ("save rule 2").
//
// Map
//   1. Values and checksums          4. A register's block
//   2. The file                      5. Blocks inside a register (bitmaps, item vectors,
//   3a. The breeding block              clusters, indexes, criteria, tags, saved searches)
//   3. The registers document block  6. What the file does not hold
//                                    7. Save rules
//
// ---- 1. Values and checksums (CArchive) ------------------------------------------------------
//
// Every value goes through the archive; its writer names the primitive, because the checksum
// depends on it.
//   BYTE 1, WORD 2, DWORD 4 bytes, least significant byte first.
//   count   WORD n when n < 0xFFFF, else WORD 0xFFFF and DWORD n (2 or 6 bytes).
//   string  length, then the bytes (UTF-8; older files Windows-1252, so a string that is not
//           valid UTF-8 is read as Windows-1252): BYTE n when n <= 254,
//           else BYTE 0xFF and WORD n when n <= 0xFFFD, else BYTE 0xFF, WORD 0xFFFF, DWORD n.
//           The empty string is the single byte 0.
//   raw     n bytes as they lie in memory.
// Checksum: 16 bits, one step per byte b: c = (c >> 8) ^ T[(c ^ b) & 0xFF], where T[i] is the
// XOR of 0x1189 rotated left by k (within 16 bits) for each bit k set in i. WORDs and DWORDs
// are folded most significant byte first, raw blocks in their order. Only values written
// inside a block are folded: a block opens at 0 (BeginCrcBlock), and after its body the
// writer puts its checksum as a WORD (EndCrcBlock), which belongs to the enclosing block. So
// an outer block covers the checksum words of the blocks inside it, not their bodies. Values
// outside every block (the document's own values, most headers) carry no checksum. Marked
// [crc] below: the part inside a block; the WORD after it is the block's checksum.
//
// ---- 2. The file ---------------------------------------------------------------------------
//
// A breeding database file is the breeding block (3a) from offset 0, followed by the registers
// document block (3) to its end; nothing follows. A registers document of no kind of its own
// (the tests' documents) writes block 3 alone from offset 0 (CRegDoc::SerializeFile is where a
// document kind puts its part in front). A file is taken into memory as it is read (CArchive::
// ReadRestIntoImage), into a copy in the program's own memory, so that what another program
// does to the file afterwards (writing into it, cutting it short) changes nothing the program
// checked or reads (CFileImage). The program never writes to it again: each save writes a new
// file (save rules, 7).
// The registers' clusters go on pointing into that image, their checksums checked as they are
// read; a cluster's bytes move out of it only when its records are written anew, an index's
// entry numbers (checked as they are read too) only when the index is first used, and pages of
// the image that nothing points into any more go back to the system (CFileImage). An index's
// entries that the image does not hold yet when they come are checked as they pass and left in
// the file (CArchive::PassOverInImage), which stays open for them: at the index's first use they
// are read again and checked by the checksum around them and by the file's length and times of
// change; where those differ (another program wrote into the file meanwhile), the index is
// built again from the records (CRegIndexEntries::SetLostHandler).
//
// ---- 3a. The breeding block (CPvDoc::SerializeFile, CPvDoc::ReadBreedingBlock) ------------
//
//   +0   WORD   0xFD13 (anything else: "Corrupt file (Pedivar document expected)" when the species
//               follows at +4, else "The file is not a Pedivar database ...")
//   +2   WORD   block version, 12 (a reader takes 0 to 12; above: "Corrupt file (unsupported
//               Pedivar document format)")
//   +4   string "radu", case as written (else the same unsupported-format message)
//   then, from version 1: DWORD writer version, 620 (6.20); version 0 counts as 302. Above
//               620 the file is refused ("written with a later version").
//   then the accounts configuration: WORD 0, BYTE automatic invoice numbers, DWORD next
//               invoice number, BYTE VAT enabled, string VAT number
//   then, from version 2: BYTE, BYTE: two stored bytes (kept, not used)
//   then, from version 3: string, a spare text (written empty, ignored)
//   then, from version 4: BYTE 1 when the database carries terms; then count and (string key,
//               string value) pairs, written in key order
//   then, from version 12: DWORD number of custom ancestor highlights, and each: WORD 2,
//               string name, DWORD method (read outside 0..2 as 2), DWORD field (read outside
//               1..480 as 72), string output text, DWORD item count, and each item: WORD 0, match
//               data (5), background highlight (WORD 0, DWORD fill, DWORD hatch, DWORD line)
// The highlights' generation ranges are not in this block: each highlight with ranges has one
// text in the named strings of block 3, key "ancuserhighrng_" and the highlight's name (packed
// lists "a", the item count, per item "" or "a", the range count, per range "a", fill text,
// minimum, maximum). A save first removes every such key, so a deleted or renamed highlight's
// ranges never come back. After loading, a text that does not fit its highlight is ignored.
// A file written before 6.20 is opened as an old version: its indexes are rebuilt, the check
// and repair is offered (it removes nothing without the user's yes) and the first save keeps
// the file as it was (save rule 16).
//
// ---- 3. The registers document block (CRegDoc::Serialize) ----------------------------------
//
//   +0   WORD   0xFD0C
//   +2   WORD   version, 6 (a reader takes 0 to 6)
//   +4   BYTE   1 when the configuration lists follow, 0 when document flag 0x8 is set
//                 (versions below 6 have no such byte and always hold the lists)
//   +5   when the byte is 1: WORD number of lists (version 0 has no such WORD: the
//               document kind knows how many), then
//               each list: count 0, WORD 1, count and that many (string name, DWORD id),
//               count and that many (string name, string definition; CConfigObjectMapMgr),
//               each in the order of the names' bytes (save rule 7)
//   then the reserved block, 12 bytes written as 00 00 01 00000000 01 00000000: BYTE kind,
//               BYTE, two byte buffers (BYTE 1, DWORD length, bytes); absent below version 5
//   then one register block (4) per register, in register order
//   then count and that many strings: the autocomplete words
//   then DWORD document flags (from version 3)
//   then count and that many (string key, string value): the named strings (from version 4)
// A file of version 0 or 1 is opened only after the user agrees to rebuild its indexes.
//
// ---- 4. A register's block (CReg::Serialize, CReg::ReadBlock) ------------------------------
//
//   +0   WORD   0xFD05
//   +2   WORD   version, 6 (a reader takes 0 to 6)
//   +4   DWORD  0, ignored
//   +8   bitmap: the allocation map, bit n set when entry n holds a record (20 + 4*(w+1)
//               bytes, w its last word index)
//   then, from version 6: the tag masks (item vector of one DWORD per entry, 36 + 4*n
//               bytes), DWORD active tags (low 8 bits), the tag match pattern (BYTE 1,
//               DWORD mask, BYTE mode: 6 bytes)
//   then bitmap: the tag-matched set
//   then, from version 6: the tag definitions (BYTE 0xA7, BYTE 0, DWORD 12, and 12 times
//               BYTE 0xA6, BYTE 0, string label, DWORD bit, BYTE system, DWORD colour,
//               BYTE shape: 13 bytes and the label's for each)
//   then for each word j of the allocation map that is not 0, in ascending j:
//               DWORD j, then cluster j's block
//   then WORD number of indexes, and each index
//   then count and (string, string) pairs: the register's named strings (changed field
//               definitions)
//   then match data: the search criteria
//   then the field condition: BYTE 0x8F, BYTE 0, BYTE class (0 = none), its body
//   then, from version 3, twice (first and second list): DWORD n and n saved searches
//   then field array: the fields that have a token store, and one token store for each
//               (WORD 0xFD02, WORD 1, WORD count, then three item vectors: index, order, pool;
//               an order that does not follow the words is sorted when read)
//   then (from version 5) BYTE 1 when lists follow, 0 under document flag 0x8; when they
//               follow: WORD 9 (absent in version 0, which holds 5) and the nine lists in
//               the register's manager order, in the form of (3)
//   then, from version 2, count and (string, string) pairs: the settings map (column lists,
//               simple search, text field settings "txtfldsetting_<field>_<name>")
//   then, from version 4, the transient state: BYTE 0xA4, BYTE 0, WORD 0 (an empty [crc]);
//               a record kind that keeps state writes its own form here
// A register with no records writes no cluster: the index count follows the tag definitions.
// With the default tag definitions and no records its block begins with fixed offsets: tag
// masks at +28, active tags at +64, pattern at +68, tag-matched set at +74, definitions at
// +94, index count at +364.
//
// ---- 5. Blocks inside a register -------------------------------------------------------------
//
// Bitmap (CRegMap): BYTE 0x8E, BYTE 0, [crc: DWORD count of set bits, DWORD next entry to
//   try, DWORD last word index w (-1 = none), DWORD highest entry (-1 = none), raw (w+1)
//   DWORDs], WORD. 20 bytes when empty. Clearing a bit (a freed entry number) makes it the next
//   entry to try; an allocation moves it past the number taken. Entry n is bit n % 32 of word n / 32; at most 0x8000
//   words (entries 0 to 0xFFFFF).
// Item vector (CItemVector): WORD 0xFD01, WORD 0, [crc: WORD 0, DWORD items per block,
//   DWORD item size s, DWORD count n, DWORD block size, DWORD last block, DWORD items in the
//   last block, DWORD block count, raw n*s bytes], WORD: 36 + n*s bytes.
// Entry-number array: WORD 0xFD09, WORD 0, item vector of DWORD entries (40 + 4*n bytes).
// Cluster (CCluster::Serialize), entries 32*j to 32*j + 31:
//   +0  WORD 0xFD07   +2 WORD 1
//   +4  [crc: BYTE width (0 when the data is at most 0xFF bytes, 1 when at most 0xFFFF,
//       else 2), 65 offsets of 1, 2 or 4 bytes each, raw 32 WORD record flag words] WORD:
//       header 136, 201 or 331 bytes
//   then the data as a byte buffer: WORD 0xFD04, WORD 0, [crc: DWORD length, raw bytes],
//       WORD (10 + length bytes)
//   Slot i is data bytes offsets[2i] to offsets[2i+2] (empty: 0 bytes): DWORD back-link
//   count, the back-link words up to offsets[2i+1] (each DWORD: linking entry in bits 0-19,
//   its register in 20-23, the link field's code in 24-29; 0 = free), then the packed
//   record: BYTE kind code (CEntConfig::m_kindCodeByte as written; the animal kind also reads
//   0x32, its code "2" as a digit), BYTE layout version, for layouts above the kind's old integer
//   form BYTE 1, then seven blocks (flags, texts, dates, times of day, amounts, links,
//   integers) of presence bits and values (EntPacking.cpp). A text holding a NUL byte is
//   damage (no text holds one).
// Index (CRegIndex): BYTE 0x8D, BYTE 4, entry-number array, [crc: WORD sort kind (1
//   immediate, 0 deferred), compare data, match data, strings name, title, description,
//   DWORD n and n columns, DWORD and DWORD picture numbers, WORD tag caches on, WORD balance
//   kind, WORD balance item size s and, when s is not 0, an item vector of balances,
//   DWORD valid balances, WORD flag, DWORD definition number], WORD.
//   Versions 0 to 3 are read too: no description below 1, no definition number below 2,
//   columns as a field array below 3, and with tag caches on, after that WORD, a DWORD and an
//   old list to skip: BYTE 1, [DWORD number of words n, DWORD growth step, n DWORDs], WORD.
// Compare data (sort order): WORD 0xFD11, WORD 0, BYTE 0x87, BYTE 0, WORD n, n field keys
//   (BYTE 0x90, BYTE 0, BYTE class 1-8, the kind's body).
// Match data (conditions): WORD 0xFD12, WORD 0, BYTE 0x8C, BYTE 0, WORD n, n conditions
//   (BYTE 0x8F, BYTE 0, BYTE class 1-8, the kind's body), DWORD mode (0: all must hold,
//   else one is enough).
// Column: WORD 0xFD17, WORD 0, DWORD field (0 = custom), string heading, string template.
// Saved search: WORD 1, string name, match data, compare data (this order, unlike an
//   index), DWORD n and n columns.
// Field array: BYTE 1, WORD n, n WORD field ids, WORD 1 when it keeps a position table.
//
// ---- 6. What the file does not hold -------------------------------------------------------
//
// The navigation history lives only while the database is open. A record's history lines are
// the text of its history field, inside the packed record. Settings of the database kept for
// the user on this machine are in the settings store (RegDocSettings), not in the file.
// Before-images of an open change batch are in the page file (save rules 9 to 11).
//
// ---- 7. Save rules --------------------------------------------------------------------------
//
// What a save, a change batch and an open guarantee about files; tests cite "save rule N".
// Saving (SerializeWithProgress, CSaveTempFile, CRegDoc::OnSaveDocument):
//  1. Never in place. A save writes the whole database into a new file beside the target,
//     ".<name>.pv-unsaved~XXXXXX", made exclusively (mkstemp) with mode 0600 while it is
//     written; the target is never opened for writing.
//  2. A failed save leaves the old file byte for byte and nothing of its own. Whatever fails
//     before the rename (a write, the fsync, the close, the rename itself, a full disk, a
//     cancel in the progress window, an error of any object's writer), the new file is
//     closed and deleted.
//  3. Synced before it is named. The new file takes the target's permissions (a new target:
//     0666 less the umask), is fsynced and closed; only then does it take the target's name.
//  4. One step from old to new: rename() puts the complete new file in the target's place,
//     so a reader, or the disk after a crash, finds the whole old file or the whole new one.
//  5. The folder is fsynced after the rename, so that the new name survives a crash. Its
//     failure is not reported: the new file is complete and in place by then, and a crash
//     could at worst bring back the whole old file.
//  6. Reported once. A failed save shows one message, "Error saving <path>." and the step that
//     failed with its file and the system's reason ("Failed to write file ... to disk (...)";
//     nothing after a cancel), and the document keeps its path and stays modified. Only a
//     completed save clears the modified flags of the document and its registers.
//  7. Saving changes nothing that is saved: besides the remembered file position and record
//     total it only packs changed clusters and refreshes each register's settings map. A
//     failed save can be repeated, and a database opened and saved again gives the same bytes.
//  7a. What a save copies from the file read into memory goes out as it was read: a cluster
//     whose bytes still lie there and no longer fold to the checksum they were read with stops
//     the save with its message, before anything is replaced.
//  8. Whole files saved elsewhere take the same way: the settings store (mode 0600), and file
//     copies (CopyFile, keeping the source's permissions; asked not to replace, it never
//     replaces an existing file).
//  8a. A save that is killed leaves its ".<name>.pv-unsaved~XXXXXX" behind. The file is locked
//     while its save runs, and the next open or save of the same database (of any file the
//     program writes, its first write in the next run) deletes such files of this user that
//     nobody holds locked and that the program made for it: the last two of the six letters
//     check the first four with the file's name (CSaveTempFile::RemoveStale). Nothing else is
//     touched, whatever it holds: not a file named alike without the check (a copy a user made,
//     or a file of the random names of earlier versions), nor files of the older naming
//     ".<name>.XXXXXX": a user's ".<name>.backup" looks the same. A database opened through a
//     symbolic link is saved where the link leads, and the link stays; a link in a sticky
//     folder that everyone may write is followed only when this user or the folder's owner
//     made it, as the system follows such links, else the save is refused.
//  8b. A write past the process's file-size limit fails with EFBIG (SIGXFSZ is ignored) and
//     is reported as rule 6 says, like a full disk.
//  8c. A database file that cannot be written is never replaced: the save is refused and Save
//     As offered; opening it says that changes cannot be saved there.
// Saving a breeding database (CPvDoc::OnSaveDocument, AddPreviousVersions) adds:
// 14. Previous versions. With the "BackupCount" preference n (1 to 9), the database F keeps
//     F1 .. Fn, F with its last character replaced by the digit (1 the newest). Only after the
//     new file is complete, synced and closed do they move, together with the new file, as one
//     set of files (CSaveFileSet, platform/base/FileSet.h): each Fi+1 takes Fi's file and F1
//     the old file under a second name (a hard link; a copy where the file system keeps no
//     links), the old Fn goes, and the new file replaces F last, so F always names a whole file,
//     old or new (where the file system keeps no links, the old file moves to its second name
//     for the moment before the new one takes F). A failed step (a sync, close, link or rename) stops the save with one message
//     that names the step and says that nothing was saved, and F and every Fi are byte for byte
//     as they were. A kill is made whole from the set's journal by the next open or save of the
//     database or the next start: finished when every file had taken its new name, else put
//     back, the killed save's new file left for rule 18 to offer. A restore that replaces a
//     database or a lookup file keeps its versions the same way.
// 15. A database whose name is itself numbered (F ends in the digit d) keeps its previous
//     versions at d+1 .. d+n (at most 9), so that no step renames onto the file being saved and
//     every generation moves one number on; a name ending in 9 has no room and is refused.
// 16. A file written by an older version is kept once, before its first save, as F with its
//     last three characters replaced by "ofd", or the first free "-2.ofd", "-3.ofd" ... in place
//     of the extension; when no name is free the save is refused.
// 17. After an automatic save, later saves until the next New or Open replace F without
//     previous versions (still in one rename).
// 18. The temporary file of a killed save may hold the newest data: the next open or save of
//     the database reads it as an open reads it and, when it opens whole, asks whether to keep
//     it as "<title> (unsaved changes).<extension>" (or a numbered variant) or to delete it. One
//     cut short (it does not open whole) is deleted, with one message for all of them; an empty
//     one, or one that holds the database's own bytes, is deleted without a word.
// 19. A name without an extension, or whose title is "cavybreeds" or "cavytitles" (any case,
//     the lookup databases' files), is refused before anything is written.
// Change batches (CPageFile, CReg::StoreEditedEnt, CRegDoc::EndEntChanges):
//  9. Before-images beyond a register's resident limit go to the page file, a private
//     temporary file (unique name, mode 0600, deleted after every committed batch), never to
//     the database file. An image that cannot be written is cut back off the page file and
//     kept in memory instead.
// 10. A batch whose before-images could not be paged is undone when it ends, even when the
//     caller commits, with one message (when it was the follow-up changes of a commit that
//     could not be paged, only they are undone); earlier batches stand, and the next batch
//     starts a new page file.
// 11. A before-image that cannot be read back is a fatal error: the program stops rather than
//     commit or undo half a batch.
// Opening (CRegDoc::Serialize, LoadWithProgress):
// 12. A file is read with a shared lock into the program's own memory, every count and length
//     checked against what the file still holds before memory is taken. A failed open leaves an
//     empty document with one message, "Error loading <path>." and what is wrong: the "Corrupt
//     file (...)" load error, the step of a file error, or a file that ends too soon; declining
//     to open an old version leaves the document as it was. The user's breeding database reads
//     the file into a document of its own and takes from it what was read (CRegDoc::
//     SwapDatabase), so that a file that does not read leaves the database that was open as it
//     was, and one that reads is read once. A cluster whose offsets are out of order or whose checksums fail (of its
//     head or of its data), or a slot that cannot hold a record of its register's kind, is
//     damage to those records (rule 13), reported once when the file is open, every record of
//     such a cluster named (its checksum covers them all). Such a cluster is saved as it was
//     read, checksums and the width of its offsets included; once written anew (a record's
//     back-links changed, the repair deleted a record of it) it is saved with a checksum of its
//     data that fails, so that its records are damage again when the file is next opened. Only
//     the user's accepting every record of it in the repair makes it whole again. The structure
//     around the clusters (their magic words, versions, widths and lengths) refuses the file.
// 12a. An index is made from the records alone, so a damaged one (its entries, its definition,
//     a checksum of either, entries that name no record) costs no record: where the file is in
//     memory the reader steps over it (registers/RegIndexRecovery.cpp). One whose definition
//     reads is built again from the records once the file is read; one whose definition does not
//     is left out, and the record kind makes its standard indexes again. The user is told which,
//     by register and title, and the database is marked changed so that a save writes them whole.
//     What the records stand on (the document's heads, a register's head, allocation map, tag
//     sets and cluster numbers, the token stores) still refuses the file.
// 13. A record whose packed fields pass the open but cannot be read later is damage, not an
//     end: the user is told once (and offered the check and repair), the record is kept out of
//     edits, and its bytes are saved back as they were until the repair removes it.
#pragma once
