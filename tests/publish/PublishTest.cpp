// `orvella publish` against real servers on 127.0.0.1 (OpenSSH's sshd, vsftpd): what reaches the
// server is compared byte for byte with the output folder, and what each publish sends or removes
// with what changed in the folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QUrl>

#include "publish/PublishDestination.h"
#include "support/LocalServers.h"
#include "support/TestSupport.h"

using testsupport::freshDir;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Files by relative path, with the SHA-256 of their bytes (readable where a test fails).
using Files = QMap<QString, std::string>;
using Paths = QSet<QString>;

std::string digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Every file below `dir` (hidden ones too). Of a site, what the server should hold: all but the
// records, and but the temporary file of a record write that a killed publish left behind.
Files filesIn(const QString& dir, bool site = false) {
    Files files;
    for (const auto& [path, bytes] : testsupport::contentsUnder(dir).asKeyValueRange())
        if (!site || !path.startsWith(".orvella-")) files.insert(path, digest(bytes));
    return files;
}

Paths pathsOf(const QStringList& list) {
    return Paths(list.cbegin(), list.cend());
}

struct Outcome {
    int code = -1;
    QString out, err;
    // The paths of the "sent PATH" (or other `verb`) lines, in order.
    QStringList lines(const QString& verb) const {
        QStringList paths;
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith(verb + u' ')) paths.append(line.mid(verb.size() + 1));
        return paths;
    }
};

void startPublish(QProcess& process, const QStringList& args, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.remove("SSH_AUTH_SOCK");
    process.setProcessEnvironment(env);
    process.start(ORVELLA_BINARY, QStringList{"publish"} + args);
}

Outcome publish(const QStringList& args, const QString& home, const QByteArray& input = {}) {
    QProcess process;
    startPublish(process, args, home);
    process.write(input);
    process.closeWriteChannel();
    const bool ended =
        process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The course of a site's life on a server: first publish, nothing changed, one photo changed, one
// photo removed with --delete beside a file the user put on the server.
void publishesIncrementally(const QString& dir, const QString& destination, const QString& server,
                            const QString& home) {
    const QString site = dir + "site/", photos = dir + "photos/";
    for (const QString name : {"a.png", "b.png", "c.png"}) testsupport::makePhoto(photos + name);
    testsupport::orvellaOut(0, {"generate", "gallery", "--out", site, photos});
    const QStringList verbose{site, destination, "--verbose"};

    Outcome run = publish(verbose, home);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(filesIn(server), filesIn(site, true));
    const QStringList sent = run.lines("sent");
    EXPECT_EQ(pathsOf(sent), pathsOf(filesIn(site, true).keys()));
    // What a page shows arrives before the page.
    auto rank = [](const QString& p) {
        return p.endsWith(".html") ? 2 : p.endsWith(".css") || p.endsWith(".js") ? 1 : 0;
    };
    for (qsizetype i = 1; i < sent.size(); ++i)
        EXPECT_LE(rank(sent[i - 1]), rank(sent[i])) << sent[i - 1].toStdString();
    EXPECT_TRUE(run.out.contains("the server holds the whole site")) << run.out;

    run = publish(verbose, home);
    EXPECT_TRUE(run.out.contains(": 0 sent, 0 removed")) << run.out;
    EXPECT_TRUE(publish({site, "--list"}, home).out.contains("\tcomplete\t"));

    Files before = filesIn(site, true);
    testsupport::makePhoto(photos + "b.png", 80, 50);
    testsupport::orvellaOut(0, {"generate", "gallery", "--out", site, photos});
    QByteArray redirect = readFile(site + "index.html");  // changed, its size kept
    redirect[0] = redirect[0] == '<' ? '(' : '<';
    writeFile(site + "index.html", redirect);
    Paths changed;
    for (const auto& [path, hash] : filesIn(site, true).asKeyValueRange())
        if (before.value(path) != hash) changed.insert(path);
    EXPECT_TRUE(changed.contains("index.html"));
    EXPECT_EQ(pathsOf(publish({site, destination, "--dry-run"}, home).lines("would send")),
              changed);
    run = publish(verbose, home);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(pathsOf(run.lines("sent")), changed);
    EXPECT_EQ(filesIn(server), filesIn(site, true));

    writeFile(server + "notes.txt", "the user's own");
    before = filesIn(site, true);
    QFile::remove(photos + "c.png");
    testsupport::orvellaOut(0, {"generate", "gallery", "--out", site, "--clean", photos});
    const Paths gone = pathsOf(before.keys()) - pathsOf(filesIn(site, true).keys());
    ASSERT_FALSE(gone.isEmpty());
    run = publish(verbose + QStringList{"--delete"}, home);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(pathsOf(run.lines("removed")), gone);
    Files expected = filesIn(site, true);
    expected.insert("notes.txt", digest("the user's own"));
    EXPECT_EQ(filesIn(server), expected);
}

}  // namespace

TEST(Publish, SftpSendsWhatChanged) {
    const QString dir = freshDir("publish-sftp");
    testsupport::SshServer ssh(dir);
    ASSERT_EQ(ssh.error(), "");
    publishesIncrementally(dir, ssh.destination(dir + "server/www"), dir + "server/www/",
                           ssh.home());
}

TEST(Publish, FtpSendsWhatChanged) {
    const QString dir = freshDir("publish-ftp");
    testsupport::FtpServer ftp(dir);
    if (!ftp.error().isEmpty()) GTEST_SKIP() << "FTP not tested: " << ftp.error();
    publishesIncrementally(dir, ftp.destination("pub/www"), ftp.root() + "pub/www/", dir);
}

// Killed while sending, the next publish (not one while a run writes the folder) completes the
// site and leaves no temporary file. Names with spaces and letters beyond ASCII arrive as they
// are, and the destination percent-encoded is the same one.
TEST(Publish, KilledPublishIsCompletedByTheNext) {
    const QString dir = freshDir("publish-killed");
    testsupport::SshServer ssh(dir);
    ASSERT_EQ(ssh.error(), "");
    const QString site = dir + "site/", server = dir + "server/Sommer Fotos/Käse café";
    for (int i = 0; i < 150; ++i)
        writeFile(site + QString("images/%1.jpg").arg(i, 3, 10, QChar('0')),
                  QByteArray(200000 + i, char('a' + i % 26)));
    writeFile(site + "Strand Ärmel.jpg", "jpeg bytes");
    writeFile(site + "seiten/über uns & café.html", "<p>über</p>");

    QProcess process;
    startPublish(process, {site, ssh.destination(server), "--verbose"}, ssh.home());
    ASSERT_TRUE(process.waitForReadyRead(120000));  // the first file has arrived
    process.kill();
    process.waitForFinished();
    const Files whole = filesIn(site, true), halfway = filesIn(server + "/");
    EXPECT_LT(halfway.size(), whole.size());
    for (const auto& [path, hash] : halfway.asKeyValueRange())
        EXPECT_TRUE(path.contains(".orvella-tmp-") || hash == whole.value(path)) << path;

    // Nothing is sent while a run writes the folder.
    writeFile(site + ".orvella-lock", QByteArray::number(QCoreApplication::applicationPid()));
    const Outcome locked = publish({site, ssh.destination(server)}, ssh.home());
    EXPECT_EQ(locked.code, 1);
    EXPECT_TRUE(locked.err.contains("is writing into " + site)) << locked.err;
    EXPECT_EQ(filesIn(server + "/"), halfway);
    QFile::remove(site + ".orvella-lock");

    const Outcome run = publish({site, ssh.destination(server)}, ssh.home());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(filesIn(server + "/"), whole);  // no temporary file either
    const QString encoded = QString(QUrl::toPercentEncoding(dir + "server/", "/")) +
                            "Sommer%20Fotos/K%C3%A4se%20caf%C3%A9";
    const Outcome again = publish({site, ssh.destination(encoded), "--verbose"}, ssh.home());
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.lines("sent"), QStringList());
}

// The host key must be known or accepted, the login right.
TEST(Publish, UnknownHostKeyOrWrongPasswordIsRefused) {
    const QString dir = freshDir("publish-refused");
    testsupport::SshServer ssh(dir);
    ASSERT_EQ(ssh.error(), "");
    writeFile(dir + "site/index.html", "<p>hello</p>");
    const QString knownHosts = ssh.home() + "/.ssh/known_hosts";
    const QString otherKey = QString::fromUtf8(readFile(ssh.home() + "/.ssh/id_ed25519.pub"));
    const QString changedLine = QString("[127.0.0.1]:%1 %2").arg(ssh.port()).arg(otherKey);
    const std::tuple<const char*, QString, bool, int, QString> cases[] = {
        // what, known_hosts, --accept-host-key, exit code, part of the error
        {"unknown, refused", "", false, 2, "is not known: ssh-ed25519 " + ssh.fingerprint() + "\n"},
        {"unknown, accepted", "", true, 0, ""},
        {"now known", "(as left by the case before)", false, 0, ""},
        {"changed, never accepted", changedLine, true, 2,
         "is not the one " + knownHosts + " holds for it: the server offers ssh-ed25519 " +
             ssh.fingerprint()}};
    for (const auto& [what, hosts, accept, code, message] : cases) {
        SCOPED_TRACE(what);
        if (!hosts.startsWith("(")) writeFile(knownHosts, hosts.toUtf8());
        QStringList args{dir + "site", ssh.destination(dir + "server")};
        if (accept) args << "--accept-host-key";
        const Outcome run = publish(args, ssh.home());
        EXPECT_EQ(run.code, code) << run.err;
        EXPECT_TRUE(run.err.contains(message)) << run.err;
        if (accept && code == 0) {
            EXPECT_EQ(readFile(knownHosts), (ssh.knownHostsLine() + '\n').toUtf8());
        }
    }
    const QString home = dir + "no-keys";  // knows the server, has no key
    writeFile(home + "/.ssh/known_hosts", ssh.knownHostsLine().toUtf8());
    const Outcome run =
        publish({dir + "site", ssh.destination(dir + "refused"), "--password-stdin"}, home,
                "not-the-password\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.startsWith(QString("orvella publish: 127.0.0.1 port %1 refused the "
                                           "login of %2 (")
                                       .arg(ssh.port())
                                       .arg(ssh.user())))
        << run.err;
    EXPECT_FALSE(run.out.contains("not-the-password") || run.err.contains("not-the-password"));
    EXPECT_FALSE(QFile::exists(dir + "refused"));
}

TEST(PublishDestination, ParsedOrRefused) {
    const std::pair<const char*, const char*> cases[] = {
        // text, key or the start of the error
        {"sftp://ann@example.com/~/www", "sftp://ann@example.com/~/www"},
        {"SFTP://ann@Example.COM:22/srv/My Site/", "sftp://ann@example.com/srv/My%20Site"},
        {"sftp://ann@example.com:2222/srv/K%C3%A4se", "sftp://ann@example.com:2222/srv/K%C3%A4se"},
        {"ftp://example.com:2121/", "ftp://example.com:2121/"},
        {"ftps://bob@example.com/pub", "ftps://bob@example.com/pub"},
        {"sftp://ann:secret@example.com/www", "a destination never holds a password"},
        {"http://example.com/www", "\"http://example.com/www\" is no destination"},
        {"sftp://ann@example.com/", "\"sftp://ann@example.com/\" names no folder"},
        {"sftp://ann@example.com/www/../etc", "\"sftp://ann@example.com/www/../etc\": the folder"},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        QString error;
        const auto destination = PublishDestination::parse(QString::fromUtf8(text), &error);
        EXPECT_EQ(destination ? destination->key() : error.left(qsizetype(strlen(key))), key);
    }
    QString error;
    const auto typed = PublishDestination::parse("sftp://a@h/K%C3%A4se x/100%25", &error);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->display(), "sftp://a@h/Käse%20x/100%25");
    EXPECT_EQ(typed->serverPath("b c.jpg"), "/Käse x/100%/b c.jpg");
}
