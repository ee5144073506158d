// The registers of a breeding database by their position in the document, as the record
// kinds' links and commands name them. A new kind takes the next position, before the count.
#pragma once

enum EBreedingRegister : int {
    breg_contacts = 0,
    breg_animals = 1,
    breg_matings = 2,
    breg_vaccinations = 3,
    breg_trialmatings = 4,
    breg_vetrecs = 5,
    breg_appts = 6,
    breg_accts = 7,
    breg_showings = 8,
    breg_count = 9  // the registers of a breeding database
};
