/*
 * Reads and writes dBASE tables through shapelib, with checks and conversions of its own on both
 * sides. Reading first proves from the raw bytes that header, descriptors and file size agree,
 * then opens the table with shapelib over custom file hooks and converts the text of each field
 * asked for to a QVariant. Writing goes to a temporary file held by a NewFile: create() lays down
 * the fields, append() adds records, and close() checks the size on disk and renames the file into
 * place. Name and error text pass between these methods and the hooks in two thread-local
 * variables.
 */
#include "DbfTable.h"

#include "NewFile.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <shapefil.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {

// The text is kept as UTF-8 whatever the locale, because message() decodes what() as UTF-8.
DbfError::DbfError(const QString &message) : std::runtime_error(message.toUtf8().toStdString()) {}

namespace {

// shapelib makes its own file name from the one given (it swaps the extension for ".dbf" and
// looks for a ".cpg" beside it). Its file hooks carry no user data, so the exact name of the
// table being opened or created waits here for the duration of that call; every other file it
// asks for is not there.
thread_local QByteArray t_path;
// Why the last shapelib call failed, set by hookOpen or hookError. open() and create() clear it
// before calling shapelib, so that an exception does not quote an earlier table's error.
thread_local QString t_erro;

// Compares the last four characters, in all lower or all upper case. The length test comes first
// because name + n - 4 would point before the start of a shorter name.
bool ehTabela(const char *name)
{
    const size_t n = std::strlen(name);
    return n >= 4 && (std::strcmp(name + n - 4, ".dbf") == 0 || std::strcmp(name + n - 4, ".DBF") == 0);
}

// A table written is never written through a link (one someone left under its name in a folder
// others may write to): it is opened without following one. A table read may be a link.
SAFile hookOpen(const char *name, const char *access)
{
    if (!ehTabela(name))
        return nullptr;
    // "rb" gives neither flag and opens read-only; a mode with 'w' sets both, and one such as
    // "rb+" sets only escreve.
    const bool cria = std::strchr(access, 'w') != nullptr, escreve = cria || std::strchr(access, '+') != nullptr;
    // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, which MotivoDoSistema
    // has words for. O_EXCL would be wrong here: the file create() hands over already exists, made
    // by NewFile.
    const int flags = (escreve ? O_RDWR | O_NOFOLLOW : O_RDONLY) | (cria ? O_CREAT | O_TRUNC : 0) | O_CLOEXEC;
    const int fd = ::open(t_path.constData(), flags, 0666);
    FILE *f = fd < 0 ? nullptr : ::fdopen(fd, access);
    if (!f) {
        // errno is saved first because close() may change it. The descriptor is still ours to
        // close when open() succeeded and fdopen() failed.
        const int erro = errno;
        if (fd >= 0)
            ::close(fd);
        t_erro = MotivoDoSistema(erro, QFile::decodeName(t_path));
    }
    // shapelib treats the handle as opaque. The hooks below cast it back to FILE *, so they must
    // be installed together with this one.
    return reinterpret_cast<SAFile>(f);
}
SAOffset hookRead(void *p, SAOffset size, SAOffset n, SAFile f)
{
    return std::fread(p, size, n, reinterpret_cast<FILE *>(f));
}
SAOffset hookWrite(void *p, SAOffset size, SAOffset n, SAFile f)
{
    return std::fwrite(p, size, n, reinterpret_cast<FILE *>(f));
}
SAOffset hookSeek(SAFile f, SAOffset offset, int whence)
{
    return SAOffset(std::fseek(reinterpret_cast<FILE *>(f), long(offset), whence));
}
SAOffset hookTell(SAFile f) { return SAOffset(std::ftell(reinterpret_cast<FILE *>(f))); }
int hookFlush(SAFile f) { return std::fflush(reinterpret_cast<FILE *>(f)); }
int hookClose(SAFile f) { return std::fclose(reinterpret_cast<FILE *>(f)); }
int hookRemove(const char *) { return 0; }   // only the ".cpg" beside the table: leave it be
void hookError(const char *message) { t_erro = QString::fromLocal8Bit(message); }
double hookAtof(const char *text) { return QByteArray(text).trimmed().toDouble(); }   // C form, any locale

// One set of hooks for the process, built on first use. The defaults go in first so that the
// members not replaced here, such as the memory functions, stay filled.
SAHooks *hooks()
{
    static SAHooks h = [] {
        SAHooks x{};
        SASetupDefaultHooks(&x);
        x.FOpen = hookOpen;
        x.FRead = hookRead;
        x.FWrite = hookWrite;
        x.FSeek = hookSeek;
        x.FTell = hookTell;
        x.FFlush = hookFlush;
        x.FClose = hookClose;
        x.Remove = hookRemove;
        x.Error = hookError;
        x.Atof = hookAtof;
        return x;
    }();
    return &h;
}

// Little-endian unsigned number of up to four bytes: 0x2C 0x01 gives 1 * 256 + 44 = 300. The cast
// to quint8 keeps bytes from 0x80 up from being sign-extended. Nothing is range-checked, so the
// caller must have at + bytes within b.
quint32 le(const QByteArray &b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Letters not listed become Other, which value() returns as raw text and create() refuses.
DbfTable::Type tipoDe(char nativo)
{
    switch (nativo) {
    case 'C': return DbfTable::Type::Text;
    case 'N': case 'F': return DbfTable::Type::Number;
    case 'D': return DbfTable::Type::Date;
    case 'L': return DbfTable::Type::Logical;
    default: return DbfTable::Type::Other;
    }
}

// What shapelib will trust: the header, the field descriptors and the size of the file agree.
QList<DbfTable::Field> verificaTabela(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível abrir a tabela dBASE %1: %2")
                           .arg(path, f.errorString()));
    const qint64 tamanho = f.size();
    const QByteArray h = f.read(32);
    if (h.size() < 32)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): cabeçalho incompleto")
                           .arg(path));
    // Kept in 64 bits so that the product with the record length in the last check cannot
    // overflow.
    const qint64 registros = le(h, 4, 4);
    const int cabecalho = int(le(h, 8, 2));
    const int registro = int(le(h, 10, 2));
    // 33 is the 32 fixed bytes plus the byte that ends the descriptors; a record has at least its
    // deletion flag.
    if (cabecalho < 33 || cabecalho > tamanho || registro < 1)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): cabeçalho inválido")
                           .arg(path));
    const QByteArray d = f.read(cabecalho - 32);
    QList<DbfTable::Field> campos;
    int soma = 1;   // the deletion flag
    // Only whole 32-byte descriptors are read, so c[11] to c[17] exist. A header of 97 bytes
    // leaves 65 here: two descriptors, and the terminator 0x0D in the last byte.
    for (int i = 0; (i + 1) * 32 <= d.size(); ++i) {
        const QByteArray c = d.mid(i * 32, 32);
        if (quint8(c[0]) == 0x0D)
            break;
        DbfTable::Field campo;
        const char nativo = c[11];
        // The name takes up to 11 bytes and stops at the first zero byte, if there is one.
        campo.name = QString::fromLatin1(c.left(int(qstrnlen(c.constData(), 11)))).trimmed();
        campo.type = tipoDe(nativo);
        if (nativo == 'N' || nativo == 'F') {
            campo.width = quint8(c[16]);
            campo.decimals = quint8(c[17]);
        } else {   // as shapelib reads them: a long text field keeps its high byte in the decimals
            // Bytes 44 and 1 make a text field 44 + 256 = 300 wide; decimals stays 0.
            campo.width = quint8(c[16]) + 256 * quint8(c[17]);
        }
        if (campo.width < 1)
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): campo %2 sem tamanho")
                               .arg(path).arg(i + 1));
        soma += campo.width;
        campos << campo;
    }
    // Fields of 10 and 8 need a record of 1 + 10 + 8 = 19 bytes. With a shorter one, the last
    // field would be read beyond its record.
    if (soma > registro)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): os campos não cabem no registro")
                           .arg(path));
    // A 97-byte header and 10 records of 19 need 287 bytes, so a file of 286 is refused. A longer
    // file passes, since an end-of-file mark may follow the records.
    if (cabecalho + registros * registro > tamanho)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): faltam registros no arquivo")
                           .arg(path));
    return campos;
}

// One byte comes out for each UTF-16 unit, so append() can cut the result at a field's width
// without splitting a character.
QByteArray texto(const QVariant &v) { return cp1252::encode(v.toString()); }

} // namespace

// What a table owns while open. The destructor's body runs before the members are destroyed, so
// shapelib closes the file first and NewFile then removes the temporary one if it was not
// committed.
struct DbfTable::Handle {
    DBFHandle h = nullptr;
    std::unique_ptr<NewFile> novo;   // a table being created: written beside its name until closed
    ~Handle()
    {
        if (h)
            DBFClose(h);
    }
};

DbfTable::DbfTable(QString path, QList<Field> fields, std::unique_ptr<Handle> handle, bool writing)
    : m_path(std::move(path)), m_fields(std::move(fields)), m_handle(std::move(handle)), m_writing(writing)
{
}

// Defaulted here and not in the header because destroying the unique_ptr needs the complete
// Handle. A table moved from has no handle: it counts no records, and reading or appending throws.
DbfTable::DbfTable(DbfTable &&other) noexcept = default;
DbfTable &DbfTable::operator=(DbfTable &&other) noexcept = default;
DbfTable::~DbfTable() = default;

DbfTable DbfTable::open(const QString &path)
{
    // Checked before shapelib gets the file; the result also becomes m_fields, with the names and
    // types value() works from.
    QList<Field> campos = verificaTabela(path);
    t_path = QFile::encodeName(path);
    t_erro.clear();
    auto handle = std::make_unique<Handle>();
    // shapelib wants a ".dbf" name to derive the others from; the hook opens `path` itself
    handle->h = DBFOpenLL("tabela.dbf", "rb", hooks());
    t_path.clear();
    if (!handle->h)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível abrir a tabela dBASE %1: %2")
                           .arg(path, t_erro));
    // raw() uses one index for both m_fields and shapelib's field arrays, so the two counts must
    // match.
    if (DBFGetFieldCount(handle->h) != campos.size())
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE danificada (%1): descrição dos campos")
                           .arg(path));
    return DbfTable(path, std::move(campos), std::move(handle), false);
}

DbfTable DbfTable::create(const QString &path, const QList<Field> &fields)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,9}$"));
    if (fields.isEmpty())
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE %1 sem campos").arg(path));
    for (const Field &f : fields) {
        if (!nome.match(f.name).hasMatch())
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Campo %1 inválido para a tabela dBASE %2: o nome tem até 10 letras, números ou _")
                               .arg(f.name, path));
        // A number with decimals needs room for the point and one digit before it: width 5 takes 3
        // decimals ("9.999"), while 4 fails because 4 < 5 - 1 is false. Date and logical pass with
        // any width, as theirs is set below.
        const bool ok = f.type == Type::Text     ? f.width >= 1 && f.width <= 254
                      : f.type == Type::Number   ? f.width >= 1 && f.width <= 19 && f.decimals >= 0
                                                       && (f.decimals == 0 || f.decimals < f.width - 1)
                      : f.type == Type::Date     ? true
                      : f.type == Type::Logical  ? true
                                                 : false;
        if (!ok)
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Campo %1 inválido para a tabela dBASE %2: tipo ou tamanho")
                               .arg(f.name, path));
    }
    // written beside its name and put in place when closed: never through a link or a file
    // someone left under that name, and nothing left there by a table that fails
    auto handle = std::make_unique<Handle>();
    handle->novo = std::make_unique<NewFile>(path);
    if (!handle->novo->open())
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível criar a tabela dBASE %1: %2")
                           .arg(path, handle->novo->errorString()));
    // commit() later finds the device closed and goes straight to the rename.
    handle->novo->device().close();   // shapelib opens it by its name
    t_path = QFile::encodeName(handle->novo->temporaryPath());
    t_erro.clear();
    handle->h = DBFCreateLL("tabela.dbf", "LDID/3", hooks());   // language driver 3: Windows ANSI
    t_path.clear();
    // From here on a throw destroys the handle, which closes the table and removes the temporary
    // file.
    if (!handle->h)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível criar a tabela dBASE %1: %2")
                           .arg(path, t_erro));
    // the header's date of last update: the day the table is written (shapelib's own is fixed)
    const QDate hoje = QDate::currentDate();
    // The year is passed as an offset from 1900: 2024 goes in as 124.
    DBFSetLastModifiedDate(handle->h, hoje.year() - 1900, hoje.month(), hoje.day());
    QList<Field> campos;
    for (Field f : fields) {
        char nativo = 'C';
        switch (f.type) {
        case Type::Text: nativo = 'C'; f.decimals = 0; break;
        case Type::Number: nativo = 'N'; break;
        case Type::Date: nativo = 'D'; f.width = 8; f.decimals = 0; break;
        case Type::Logical: nativo = 'L'; f.width = 1; f.decimals = 0; break;
        case Type::Other: break;
        }
        if (DBFAddNativeFieldType(handle->h, f.name.toLatin1().constData(), nativo, f.width, f.decimals) < 0)
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível criar a tabela dBASE %1: %2")
                               .arg(path, t_erro));
        // The adjusted copy is kept, not the caller's field: a date given with width 0 is recorded
        // as 8, the width it has in the file.
        campos << f;
    }
    return DbfTable(path, std::move(campos), std::move(handle), true);
}

// If two fields share a name, the first one is found.
int DbfTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DbfTable::recordCount() const
{
    return m_handle && m_handle->h ? DBFGetRecordCount(m_handle->h) : 0;
}

QString DbfTable::text(int record, int field) const
{
    return raw(record, field).trimmed();
}

// Every field read passes through here, so this one test guards value() and text() against bad
// indexes and against a closed or moved-from table. The message counts records and fields from 1.
QString DbfTable::raw(int record, int field) const
{
    if (!m_handle || !m_handle->h || record < 0 || record >= recordCount() || field < 0 || field >= m_fields.size())
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Registro %1, campo %2 fora da tabela dBASE %3")
                           .arg(record + 1).arg(field + 1).arg(m_path));
    // The pointer leads into shapelib's own record buffer, which the next read may overwrite, so
    // the characters are decoded into a QString before returning.
    const char *tupla = static_cast<const char *>(DBFReadTuple(m_handle->h, record));
    if (!tupla)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível ler o registro %1 da tabela dBASE %2")
                           .arg(record + 1).arg(m_path));
    const DBFInfo *info = m_handle->h;
    // The offsets count from the start of the record, deletion flag included, so the first field
    // is at 1. The field has no terminating zero, hence the explicit size.
    return cp1252::decode(QByteArrayView(tupla + info->panFieldOffset[field], info->panFieldSize[field]));
}

// The flag is the record's first byte, '*' for deleted. Unlike raw(), a bad index or a closed
// table gives false here, not an exception.
bool DbfTable::isDeleted(int record) const
{
    if (!m_handle || !m_handle->h || record < 0 || record >= recordCount())
        return false;
    const char *tupla = static_cast<const char *>(DBFReadTuple(m_handle->h, record));
    return tupla && tupla[0] == '*';
}

QVariant DbfTable::value(int record, int field) const
{
    const QString s = raw(record, field);
    const Field &f = m_fields.at(field);
    switch (f.type) {
    case Type::Text: {
        // Zero bytes used as padding are dropped along with the blanks, but leading blanks are
        // part of the value: "  AB  " gives "  AB".
        qsizetype n = s.size();
        while (n > 0 && (s[n - 1] == QLatin1Char(' ') || s[n - 1] == QChar(0)))
            --n;
        if (n == 0)
            return {};
        return s.left(n);
    }
    case Type::Number: {
        const QString t = s.trimmed();
        // Asterisks are what dBASE programs leave in a field too narrow for its number, so there
        // is no value to read.
        if (t.isEmpty() || t.startsWith(QLatin1Char('*')))
            return {};
        bool ok = false;
        const double v = t.toLatin1().toDouble(&ok);   // C form whatever the locale
        if (!ok)
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Valor \"%1\" inválido no campo numérico %2, registro %3 da tabela dBASE %4")
                               .arg(t, f.name).arg(record + 1).arg(m_path));
        return v;
    }
    case Type::Date: {
        const QString t = s.trimmed();
        // Some writers fill an empty date with zeros; it reads as null. Other text that is no
        // calendar date, such as 20240230, throws.
        if (t.isEmpty() || t == QLatin1String("00000000"))
            return {};
        const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Data \"%1\" inválida no campo %2, registro %3 da tabela dBASE %4")
                               .arg(t, f.name).arg(record + 1).arg(m_path));
        return d;
    }
    case Type::Logical: {
        // '?', a blank and letters not tested below all give null.
        const QChar c = s.isEmpty() ? QLatin1Char('?') : s[0].toUpper();
        if (c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('S'))
            return true;
        if (c == QLatin1Char('F') || c == QLatin1Char('N'))
            return false;
        return {};
    }
    case Type::Other:
        break;
    }
    return s;
}

// Works in two passes: the first converts and checks the values into campos, the second hands the
// bytes to shapelib. Only a table from create() that is not yet closed takes records.
void DbfTable::append(const QVariantList &values)
{
    if (!m_writing || !m_handle || !m_handle->h)
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Tabela dBASE %1 não foi aberta para gravação")
                           .arg(m_path));
    if (values.size() != m_fields.size())
        throw DbfError(QCoreApplication::translate("platform::DbfTable", "Registro com %1 valores para %2 campos da tabela dBASE %3")
                           .arg(values.size()).arg(m_fields.size()).arg(m_path));
    // every value checked before the first is written: a refused record leaves no trace
    std::vector<QByteArray> campos;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field &f = m_fields[i];
        const QVariant &v = values[i];
        QByteArray bytes;   // left-aligned and blank-padded by shapelib
        // A null value leaves bytes empty, which becomes a field of blanks.
        if (v.isValid() && !v.isNull()) {
            switch (f.type) {
            case Type::Text:
                bytes = texto(v).left(f.width);
                break;
            case Type::Number: {
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (!ok)
                    throw DbfError(QCoreApplication::translate("platform::DbfTable", "Valor \"%1\" não é um número para o campo %2 da tabela dBASE %3")
                                       .arg(v.toString(), f.name, m_path));
                // Fixed notation with a point in any locale: 12.5 with two decimals gives "12.50".
                bytes = QByteArray::number(d, 'f', f.decimals);
                // "-0.00" has three zeros and one point, 4 = 5 - 1, so the sign goes; "-0.01"
                // counts 3 and keeps it. Done before the width check, so that "0.00" still fits a
                // field 4 wide.
                if (bytes.startsWith('-') && bytes.count('0') + bytes.count('.') == bytes.size() - 1)
                    bytes.remove(0, 1);   // a value rounded to zero is not negative
                if (bytes.size() > f.width)
                    throw DbfError(QCoreApplication::translate("platform::DbfTable", "Valor %1 não cabe no campo %2 (%3 posições) da tabela dBASE %4")
                                       .arg(QString::fromLatin1(bytes), f.name).arg(f.width).arg(m_path));
                // Padded here because shapelib would put the digits at the left of the field,
                // while dBASE numbers stand at the right.
                bytes = bytes.rightJustified(f.width, ' ');
                break;
            }
            case Type::Date:
                bytes = (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate())
                            .toString(QStringLiteral("yyyyMMdd")).toLatin1();
                break;
            case Type::Logical:
                bytes = v.toBool() ? "T" : "F";
                break;
            case Type::Other:
                break;
            }
        }
        // shapelib takes the bytes as a C string, so a zero byte inside would drop the rest of the
        // text.
        bytes.replace('\0', ' ');
        campos.push_back(bytes);
    }
    // Taken once, before the loop: writing the first field at this index adds the record and
    // raises the count, and the other fields must go into that same record.
    const int registro = DBFGetRecordCount(m_handle->h);
    for (int i = 0; i < m_fields.size(); ++i)
        if (!DBFWriteAttributeDirectly(m_handle->h, registro, i, campos[size_t(i)].data()))
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível gravar na tabela dBASE %1: %2")
                               .arg(m_path, t_erro));
    // Counted only after the last field is written; close() works out the expected file size from
    // it.
    ++m_written;
}

// Finishes the table; for one being written, this is what makes it appear under its final name.
// Calling it again, or on a moved-from table, does nothing.
void DbfTable::close()
{
    if (!m_handle || !m_handle->h)
        return;
    const bool gravando = m_writing;
    int cabecalho = 0, registro = 0;
    if (gravando) {
        // Copied now because DBFClose frees the structure they are read from.
        cabecalho = m_handle->h->nHeaderLength;
        registro = m_handle->h->nRecordLength;
    }
    // Must come before the size is measured, as it writes out the header and whatever is still
    // buffered.
    DBFClose(m_handle->h);
    m_handle->h = nullptr;
    m_writing = false;
    if (gravando) {
        // shapelib does not report a failed write (a full disk): the size tells
        const qint64 esperado = qint64(cabecalho) + qint64(m_written) * registro;
        NewFile &novo = *m_handle->novo;
        const qint64 tamanho = QFile(novo.temporaryPath()).size();
        // A 97-byte header and 3 records of 19 make 154 bytes; less means some were lost. After
        // this throw the temporary file stays until the table object is destroyed, and the final
        // name is untouched.
        if (tamanho < esperado)
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível gravar a tabela dBASE %1")
                               .arg(m_path));
        if (!novo.commit())
            throw DbfError(QCoreApplication::translate("platform::DbfTable", "Não foi possível gravar a tabela dBASE %1")
                               .arg(m_path)
                           + QStringLiteral(": ") + novo.errorString());
    }
}

} // namespace platform
