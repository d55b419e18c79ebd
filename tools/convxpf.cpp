// CONVXPF: a collector file as a dBASE table (ArquivoColetor.h).
#include "ArquivoColetor.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return conversor::principal(app.arguments().mid(1), true);
}
