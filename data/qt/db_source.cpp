/*
 * Turns a database address into a Qt SQL driver and connection settings, then runs one
 * forward-only query and copies its rows into a table of text cells. ParseDatabaseAddress matches
 * the address against kSchemes; ReadDatabaseTable parses it, opens a uniquely named connection
 * owned by Connection, and reports the row count to the progress callback every 2000 rows. Errors
 * are raised as ERecordSourceError, their UTF-8 messages converted to GBK by Refuse.
 */
#include "data/qt/db_source.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>

#include "data/sheet_cells.h"
#include "platform/text_codec.h"

namespace tagpress {

namespace {

[[noreturn]] void Refuse(const std::string& utf8) { throw ERecordSourceError(Utf8ToGbk(utf8)); }

struct Scheme {
  std::string_view Prefix;
  std::string_view Driver;
  bool Server;  // USER@HOST[:PORT]/DB follows
};
constexpr Scheme kSchemes[] = {
    {"sqlite:", "QSQLITE", false},
    {"postgresql://", "QPSQL", true},
    {"mysql://", "QMYSQL", true},
    {"odbc:", "QODBC", false},
};

// Percent-decoding, so a host written "%2Ftmp%2Fpg" becomes "/tmp/pg".
std::string Decoded(std::string_view text) {
  return QUrl::fromPercentEncoding(QByteArray(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

// Integer and floating types are numbers and QDate is a date; everything else, QDateTime and
// strings included, is text.
FieldKind KindOf(QMetaType type) {
  switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
      return FieldKind::Number;
    case QMetaType::QDate:
      return FieldKind::Date;
    default:
      return FieldKind::Text;
  }
}

// NULL gives empty text; dates are formatted in ASCII, so only the default branch needs the UTF-8
// to GBK conversion.
std::string CellText(const QVariant& value) {
  if (value.isNull()) return {};
  switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberCell(value.toDouble(), {}, false).Text;
    case QMetaType::QDate:
      return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    case QMetaType::QDateTime:
      return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    default:
      break;
  }
  return Utf8ToGbk(value.toString().toUtf8().toStdString());
}

std::string DriverMessage(const QSqlError& error) { return error.text().toStdString(); }

// One connection, removed from Qt's list when done.
class Connection {
 public:
  explicit Connection(const TDatabaseAddress& address) {
    // The counter gives each connection its own name, e.g. "tagpress-records-1", so reads at the
    // same time never replace one another's entry in Qt's connection list.
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("tagpress-records-%1").arg(++serial);
    QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromStdString(address.Driver), name_);
    if (!db.isValid()) Refuse("database driver " + address.Driver + " is not installed");
  }
  // Qt only removes a connection cleanly once no QSqlDatabase or query using it is left, which is
  // why ReadDatabaseTable keeps those in scopes that close first.
  ~Connection() { QSqlDatabase::removeDatabase(name_); }
  QSqlDatabase Database() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
};

}  // namespace

TDatabaseAddress ParseDatabaseAddress(const std::string& url) {
  for (const Scheme& scheme : kSchemes) {
    // A starts-with test; the first matching scheme wins.
    if (url.rfind(scheme.Prefix, 0) != 0) continue;
    TDatabaseAddress address;
    address.Driver = scheme.Driver;
    std::string_view rest = std::string_view(url).substr(scheme.Prefix.size());
    // File and DSN schemes take the rest verbatim, without percent-decoding.
    if (!scheme.Server) {
      if (rest.empty()) Refuse("no database in " + url);
      address.Database = std::string(rest);
      return address;
    }
    const std::size_t at = rest.find('@');
    const std::size_t slash = rest.find('/', at == std::string_view::npos ? 0 : at);
    // slash + 1 >= size refuses an empty database name.
    if (at == std::string_view::npos || slash == std::string_view::npos || slash + 1 >= rest.size())
      Refuse("database address not of the form " + std::string(scheme.Prefix) + "USER@HOST[:PORT]/DB: " + url);
    const std::string_view user = rest.substr(0, at);
    // A colon in the user part would be USER:PASSWORD.
    if (user.find(':') != std::string_view::npos)
      Refuse(std::string("a password is never written in the address; set ") + kDatabasePasswordVariable);
    address.User = Decoded(user);
    std::string_view host = rest.substr(at + 1, slash - at - 1);
    // The last colon splits off the port, which must parse fully and lie in 1..65535;
    // "db.local:5433" gives port 5433 and host "db.local".
    if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
      bool ok = false;
      address.Port = QByteArray(host.data() + colon + 1, static_cast<qsizetype>(host.size() - colon - 1)).toInt(&ok);
      if (!ok || address.Port <= 0 || address.Port > 65535) Refuse("bad port in " + url);
      host = host.substr(0, colon);
    }
    address.Host = Decoded(host);
    address.Database = Decoded(rest.substr(slash + 1));
    return address;
  }
  Refuse("unknown database address (sqlite:, postgresql://, mysql://, odbc:): " + url);
}

TRecordTable ReadDatabaseTable(const std::string& url, const std::string& query, const std::string& password,
                               const TReadProgress& progress, long long limit) {
  const TDatabaseAddress address = ParseDatabaseAddress(url);
  // An SQLite file that does not exist would be created empty.
  if (address.Driver == "QSQLITE" && !QFileInfo(QString::fromStdString(address.Database)).isFile())
    Refuse("cannot open database " + url + ": no such file");
  TRecordTable table;
  {
    Connection connection(address);
    QSqlDatabase db = connection.Database();
    db.setDatabaseName(QString::fromStdString(address.Database));
    if (!address.User.empty()) db.setUserName(QString::fromStdString(address.User));
    if (!address.Host.empty()) db.setHostName(QString::fromStdString(address.Host));
    if (address.Port > 0) db.setPort(address.Port);
    if (address.Driver == "QSQLITE") db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open(QString::fromStdString(address.User), QString::fromStdString(password)))
      Refuse("cannot connect to " + url + ": " + DriverMessage(db.lastError()));
    {
      QSqlQuery result(db);
      // Forward-only, so the driver need not keep rows already read.
      result.setForwardOnly(true);
      if (!result.exec(QString::fromStdString(query))) Refuse("query failed: " + DriverMessage(result.lastError()));
      const QSqlRecord record = result.record();
      for (int c = 0; c < record.count(); ++c)
        table.Columns.push_back({Utf8ToGbk(record.fieldName(c).toStdString()), KindOf(record.field(c).metaType())});
      const int width = record.count();
      // The limit is tested before next(), so with limit 5 the sixth row is never fetched, and
      // limit 0 fetches none.
      while ((limit < 0 || static_cast<long long>(table.Rows.size()) < limit) && result.next()) {
        TFieldValues row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
          std::string cell = CellText(result.value(c));
          // The row number in the message counts from 1, matching the row being built.
          if (cell.size() > MaxCellLength())
            Refuse("row " + std::to_string(table.Rows.size() + 1) + ", column " + record.fieldName(c).toStdString() +
                   ": value longer than " + std::to_string(MaxCellLength()) + " bytes");
          row.push_back(std::move(cell));
        }
        table.Rows.push_back(std::move(row));
        // Called at 2000, 4000, … rows, so a result under 2000 rows never calls progress.
        if (progress && table.Rows.size() % 2000 == 0 && !progress(static_cast<long long>(table.Rows.size())))
          throw ERecordSourceError(GBK("已取消"));
      }
      // next() returns false both at the end and on a driver error; only lastError tells them
      // apart.
      if (result.isActive() && result.lastError().isValid())
        Refuse("query failed after " + std::to_string(table.Rows.size()) + " rows: " + DriverMessage(result.lastError()));
    }
    db.close();
  }
  return table;
}

}  // namespace tagpress
