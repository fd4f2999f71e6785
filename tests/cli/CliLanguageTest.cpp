// quillory-cli in the language of the locale: its summary, its messages and
// its help; the files it writes the same, byte for byte, in every locale.

#include "CliRun.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <gtest/gtest.h>

namespace
{
struct Language
{
    const char* locale;
    const char* summary;  // one of two files converted, and the unit to choose in Garmin Connect
    const char* notFound; // the first line of the missing file's message
    const char* help;     // the description of --help
    const char* skipped;  // what became of a file's records, after its name
};

const Language kLanguages[] = {
    {"de_DE.UTF-8",
     "1 von 2 Dateien umgewandelt.\n"
     "Wählen Sie im Importdialog von Garmin Connect Pfund (lb) als Gewichtseinheit.\n",
     "Fehler – Datei nicht gefunden:\n", "diese Hilfe anzeigen und beenden",
     ": 2 Einträge übersprungen (1 ohne lesbares Datum, 1 ohne Gewicht).\n"},
    {"fr_FR.UTF-8",
     "Fichiers convertis\u00a0: 1 sur 2.\n"
     "Dans la fenêtre d'importation de Garmin Connect, choisissez les livres (lb) comme unité de poids.\n",
     "Erreur – fichier introuvable\u00a0:\n", "afficher cette aide et quitter",
     "\u00a0: 2 enregistrements ignorés (1 sans date lisible, 1 sans poids).\n"},
    {"es_ES.UTF-8",
     "Archivos convertidos: 1 de 2.\n"
     "En el cuadro de importación de Garmin Connect, elija libras (lb) como unidad de peso.\n",
     "Error: no se encontró el archivo:\n", "mostrar esta ayuda y salir",
     ": 2 registros omitidos (1 sin fecha legible, 1 sin peso).\n"},
    {"it_IT.UTF-8",
     "File convertiti: 1 su 2.\n"
     "Nella finestra di importazione di Garmin Connect, scegli le libbre (lb) come unità di peso.\n",
     "Errore – file non trovato:\n", "mostra questo aiuto ed esci",
     ": 2 record saltati (1 senza data leggibile, 1 senza peso).\n"},
    {"nl_NL.UTF-8",
     "1 van 2 bestanden omgezet.\n"
     "Kies in het importvenster van Garmin Connect pond (lb) als gewichtseenheid.\n",
     "Fout – bestand niet gevonden:\n", "deze hulp tonen en afsluiten",
     ": 2 records overgeslagen (1 zonder leesbare datum, 1 zonder gewicht).\n"},
};

// Wine takes a Windows program's language from the locale variables it
// starts with, if the C library knows that locale.
std::vector<std::string> In(const char* locale)
{
    return {std::string("LANG=") + locale, std::string("LC_ALL=") + locale};
}

TEST(CliLanguage, SummaryMessagesAndHelpAreInTheLocalesLanguage)
{
    for (const Language& language : kLanguages)
    {
        SCOPED_TRACE(language.locale);
        Inputs in;
        const std::string missing = Utf8(in.folder / "weight-2023-02-01.json");
        const ProgramRun run = RunCli({Utf8(in.first), missing}, In(language.locale));
        EXPECT_EQ(run.exitCode, 1);
        // The count first, the unit to choose among the lines after it,
        // and none of them left in English.
        const std::string summary = language.summary;
        const std::size_t countEnd = summary.find('\n') + 1;
        EXPECT_EQ(run.out.rfind(Text(summary.substr(0, countEnd)), 0), 0u) << run.out;
        EXPECT_NE(run.out.find(Text(summary.substr(countEnd))), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("written to"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Import them"), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("Weights read as"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(Text(std::string(language.notFound) + missing + "\n")), std::string::npos) << run.err;

        const ProgramRun help = RunCli({"--help"}, In(language.locale));
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find(language.help), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("--include-time"), std::string::npos) << "option names are never translated";

        // Records skipped for two reasons: one whole sentence.
        const wxString skipping = in.folder / "weight-2023-03-01.json";
        WriteBytes(skipping, "[{\"weight\": 180.5, \"date\": \"03/01/23\"}, {\"date\": \"03/02/23\"},"
                             " {\"weight\": 181, \"date\": \"soon\"}]");
        const ProgramRun warned = RunCli({Utf8(skipping), "-o", Utf8(in.folder.Path())}, In(language.locale));
        EXPECT_EQ(warned.exitCode, 0);
        EXPECT_NE(warned.err.find(Text(Utf8(skipping) + language.skipped)), std::string::npos) << warned.err;
    }
}

// Each locale's decimal comma, date order and language never reach the
// files.
TEST(CliLanguage, TheOutputIsTheSameInEveryLocale)
{
    std::vector<std::string> locales;
    for (const Language& language : kLanguages)
        locales.push_back(language.locale);
    std::vector<std::string> extra;
#ifndef _WIN32
    const std::string locpath = ProvideLocales(locales);
    if (!locpath.empty())
        extra = {"LOCPATH=" + locpath};
#endif
    for (const Language& language : kLanguages)
    {
        SCOPED_TRACE(language.locale);
        Inputs in;
        std::vector<std::string> environment = In(language.locale);
        environment.insert(environment.end(), extra.begin(), extra.end());
        const ProgramRun run = RunCli({"--include-time", Utf8(in.first)}, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), DataBytes("expected/with-time/weight-2023-01-01.csv"));
    }
}
} // namespace
