/*
 * Fills the resource registry by calling each group's own registering function in turn.
 */
#include "resources/resources.h"

#include "resources/dialogs.h"
#include "resources/help.h"
#include "resources/menu.h"
#include "resources/pictures.h"

void RegisterResources() {
    RegisterMenu();
    RegisterPictures();
    RegisterIntroPicture();
    RegisterDialogs();
    RegisterHelp();
}
