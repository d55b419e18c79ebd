// Prints the name under which the module knows this workstation (NomeMaquinaCliente): the
// set-up writes the demo's reader configuration row for it.
#include "data/U_KORVA.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", korva::NomeMaquinaCliente().toUtf8().constData());
    return 0;
}
