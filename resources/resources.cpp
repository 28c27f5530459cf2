#include "resources/resources.h"

#include "resources/menu.h"
#include "resources/pictures.h"

void RegisterResources() {
    RegisterMenu();
    RegisterPictures();
}
