#pragma once
// Small database routines every window shares. Each one that reads the database runs its
// statement on its own query over "Data_Base", released on every path.

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace platform { class Dataset; }

namespace korva {

// The company's legal name in upper case; "<Todas>" for a code of zero or less.
QString NomeEmpresa(double empresa);
// The current company's logo (the bytes of a Windows bitmap); a null image when there is none
// or it cannot be read. Never fails.
QImage LogotipoEmpresa();
// The account the connection logged in with, as the database writes it; the role set
// afterwards (korva_user) does not change it.
QString UsuarioBanco();
// The first column of the row of `tabela` whose `campoChave` equals `chave` (bound as text),
// with the extra condition when given; Null when there is none.
QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &chave, const QString &condicao);
// The company current in the database session.
QVariant EmpresaAtual();
// The next value of a sequence; "Sequence <name> não existe!" on any failure.
double ProximoSequencial(const QString &sequencia);
// The server's clock, to the second.
QDateTime DataHoraServidor();
// Whether the record being edited or inserted holds a real change.
bool RegistroAlterado(const platform::Dataset *query);
// The client machine's name (terminal client or computer), upper case.
QString NomeMaquinaCliente();
// Takes over the host's session parameter rows: "name=value" lines, rows deleted.
QString ParametrosSessao();

// Upper case of the letters a to z only, as the module's names are compared.
QString UpperAscii(const QString &text);

} // namespace korva
