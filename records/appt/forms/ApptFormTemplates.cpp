/*
 * Registers the shared care templates with the appointment's date and time heading.
 */
#include "records/appt/forms/ApptFormTemplates.h"

#include "forms/CareFormTemplates.h"

void RegisterApptFormTemplates(CEntConfig& config)
{
    RegisterCareFormTemplates(config, "<Date> <Time>");
}
