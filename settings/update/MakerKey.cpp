#include "settings/update/MakerKey.h"

// Alone in this file, so that nothing else the program needs is lost when the tests link their
// own definition instead.
QByteArray MakerKey::trustedKey()
{
    return makersKey();
}
