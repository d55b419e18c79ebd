#include "U_KORVA.h"
#include "U_Datamodule_Library.h"

#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <stdexcept>

namespace korva {

using platform::Query;

namespace {

const QStringList SqlNomeEmpresa = platform::sqlLines(uR"(
select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa)");

const QStringList SqlLogotipoEmpresa = platform::sqlLines(uR"(
SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = PKG_KORVA.GET_EMPRESA())");

const QStringList SqlUsuarioBanco = platform::sqlLines(uR"(
select session_user "USER" from dual)");

// Table, column and key column are the calling window's own texts (%1 column, %2 table, %3 key
// column); the optional condition goes on a line of its own.
const QString SqlBuscaValor = QStringLiteral(R"(SELECT %1 FROM %2 WHERE %3 = :1)");
const QString SqlBuscaValorCondicao = QStringLiteral(R"(AND (%1))");

const QStringList SqlEmpresaAtual = platform::sqlLines(uR"(
select PKG_KORVA.Get_Empresa() EMPRESA from dual)");

// %1: the sequence's name as a literal, its quotes already doubled.
const QString SqlProximoSequencial = QStringLiteral(R"(SELECT nextval('%1') SEQUENCIAL FROM DUAL)");

const QStringList SqlDataHoraServidor = platform::sqlLines(uR"(
SELECT SYSDATE() "Data" FROM DUAL)");

const QStringList SqlParametrosSessao = platform::sqlLines(uR"(
select * from korva.korva_session where name like '*BDE*%' order by n_value)");

const QStringList SqlApagaParametrosSessao = platform::sqlLines(uR"(
delete from korva.korva_session where name like '*BDE*%')");

} // namespace

QString UpperAscii(const QString &text)
{
    QString r = text;
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString NomeEmpresa(double empresa)
{
    if (empresa <= 0)
        return QCoreApplication::translate("korva::U_KORVA", "<Todas>");
    Query q(&Data_Base());
    q.setSql(SqlNomeEmpresa);
    q.param("empresa").setAsFloat(empresa);
    q.open();
    return UpperAscii(q.isEmpty() ? QString() : q.fieldByName("NOME").asString());
}

QImage LogotipoEmpresa()
{
    try {
        Query q(&Data_Base());
        q.setSql(SqlLogotipoEmpresa);
        q.open();
        if (q.isEmpty() || q.fieldByName("LOGOTIPO").isNull())
            return {};
        QImage image;
        image.loadFromData(q.fieldByName("LOGOTIPO").asBytes(), "BMP");
        return image;
    } catch (...) {
        return {};   // a report prints without the logo rather than fail
    }
}

QString UsuarioBanco()
{
    // The login account: PostgreSQL's "user" is the current role, which the module's own login
    // sets to korva_user (SET ROLE), so every user would be stamped korva_user.
    Query q(&Data_Base());
    q.setSql(SqlUsuarioBanco);
    q.open();
    return q.fieldByName("USER").asString();
}

QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QVariant &chave, const QString &condicao)
{
    // Table, column and condition are fixed texts of the calling window; only the key comes
    // from the user, and it is bound.
    Query q(&Data_Base());
    q.setSql({SqlBuscaValor.arg(campo, tabela, campoChave)});
    if (!condicao.isEmpty())
        q.addSql(SqlBuscaValorCondicao.arg(condicao));
    q.param("1").setAsString(chave.isNull() ? QString() : chave.toString());
    q.open();
    if (q.isEmpty())
        return {};
    return q.field(0).value();
}

QVariant EmpresaAtual()
{
    Query q(&Data_Base());
    q.setSql(SqlEmpresaAtual);
    q.open();
    const platform::Field &f = q.fieldByName("EMPRESA");
    return f.isNull() ? QVariant() : QVariant(int(f.asInteger()));
}

double ProximoSequencial(const QString &sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        Query q(&Data_Base());
        QString literal = nome;
        literal.replace('\'', "''");
        q.setSql({SqlProximoSequencial.arg(literal)});
        q.open();
        return q.fieldByName("SEQUENCIAL").asFloat();
    } catch (...) {
        throw std::runtime_error(
            QCoreApplication::translate("korva::U_KORVA", "Sequence %1 não existe!").arg(nome).toStdString());
    }
}

QDateTime DataHoraServidor()
{
    Query q(&Data_Base());
    q.setSql(SqlDataHoraServidor);
    q.open();
    return q.fieldByName("Data").asDateTime();
}

bool RegistroAlterado(const platform::Dataset *query)
{
    using State = platform::Dataset::State;
    if (!query || !query->isActive() || (query->isEmpty() && query->state() != State::Insert))
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const platform::Field &f = query->field(i);
        if (f.isBlob()) {
            if (f.isModified())
                return true;
        } else if (query->state() == State::Edit) {
            if (f.textOf(f.value(), false) != f.textOf(f.oldValue(), false))
                return true;
        } else if (query->state() == State::Insert) {
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

QString NomeMaquinaCliente()
{
    const QString cliente = qEnvironmentVariable("ClientName");   // read on every key press of a station: no copy of the whole environment
    const QString aparado = cliente.trimmed();
    const bool usaComputador = aparado.isEmpty() || aparado == "Console" || aparado == "MS Sans Serif"
        || aparado.size() < 4 || cliente.contains('?') || cliente.contains(QChar(0x00FF));
    if (!usaComputador)
        return UpperAscii(cliente);
    // the computer name as the system gives it, at most 15 characters (16 with the terminator)
    return UpperAscii(QSysInfo::machineHostName().section('.', 0, 0).left(15));
}

QString ParametrosSessao()
{
    Query q(&Data_Base());
    q.setSql(SqlParametrosSessao);
    q.open();
    QStringList linhas;
    for (q.first(); !q.eof(); q.next()) {
        QString nome = q.fieldByName("name").asString();
        nome.remove(QStringLiteral("*BDE*"));
        linhas << nome + "=" + q.fieldByName("c_value").asString();
    }
    q.close();
    Query d(&Data_Base());
    d.setSql(SqlApagaParametrosSessao);
    d.execSql();
    return linhas.join('\n');
}

} // namespace korva
