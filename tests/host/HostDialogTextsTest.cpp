/*
 * Checks the words the host's dialogs show: how a folder path is split into a name and a readable
 * place, and how the sync question and the achievements text read in each language. The expected
 * English and Russian questions are spelled out in full. The five languages together are held to
 * looser rules: no empty text, no unfilled placeholder, and button words equal to those in the
 * common text bundle.
 */
#include "host/HostDialogTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "services/I18NBundle.h"

namespace Tavrino {
namespace {

TEST(HostDialogTexts, NamesAFolderByItsNameAndItsPlaceWithTheHomeFolderAsTilde) {
    struct Case {
        const char* folder;
        const char* home;
        const char* name;
        const char* place;
    };
    // A trailing slash on either path changes nothing. The path is resolved before it is compared
    // with the home folder, so /home/ana/../bob/sync counts as /home/bob/sync and gets no tilde.
    // The comparison goes by whole folder names: /home/anatoly starts with the letters of
    // /home/ana but lies outside it. A folder directly in the home folder has the bare tilde as
    // its place.
    const Case cases[] = {
        {"/home/ana/.local/share/tavrino/sync", "/home/ana", "sync", "~/.local/share/tavrino"},
        {"/home/ana/.local/share/tavrino/sync/", "/home/ana/", "sync", "~/.local/share/tavrino"},
        {"/home/ana/Saves", "/home/ana", "Saves", "~"},
        {"/home/ana/../bob/sync", "/home/ana", "sync", "/home/bob"},
        {"/home/anatoly/sync", "/home/ana", "sync", "/home/anatoly"},
        {"/media/stick/tavrino", "/home/ana", "tavrino", "/media/stick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const HostDialogTexts::Folder folder = HostDialogTexts::readableFolder(c.folder, c.home);
        EXPECT_EQ(folder.name, c.name);
        EXPECT_EQ(folder.place, c.place);
    }
}

TEST(HostDialogTexts, AskTheSyncQuestionInThePlayersLanguage) {
    struct Case {
        const char* language;
        HostDialogTexts::SyncQuestion question;
        const char* noFolder;
    };
    // The place comes from readableFolder with its default home, not from a literal, so the
    // expected sentences hold whatever home folder the test runs under.
    const std::string place = HostDialogTexts::readableFolder("/media/stick/sync").place;
    const Case cases[] = {
        {"en",
         {"Save or restore progress",
          "Your saved copy is kept in the folder “sync” in " + place +
              ".\n\nSave your progress there, or replace the progress on this computer with the copy from there?",
          "Save", "Restore", "Cancel"},
         "Tavrino has no folder to keep a copy of your progress in."},
        {"ru",
         {"Сохранение прогресса",
          "Копия вашего прогресса хранится в папке «sync» в " + place +
              ".\n\nСохранить прогресс туда или заменить прогресс на этом компьютере копией оттуда?",
          "Сохранить", "Загрузить", "Отмена"},
         "Не найдена папка, где Tavrino мог бы хранить копию вашего прогресса."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const HostDialogTexts texts(c.language);
        const HostDialogTexts::SyncQuestion question = texts.syncQuestion("/media/stick/sync");
        EXPECT_EQ(question.title, c.question.title);
        EXPECT_EQ(question.message, c.question.message);
        EXPECT_EQ(question.save, c.question.save);
        EXPECT_EQ(question.restore, c.question.restore);
        EXPECT_EQ(question.cancel, c.question.cancel);
        // An empty path stands for having no sync folder, and the message then says so instead of
        // asking the question.
        EXPECT_EQ(texts.syncQuestion("").message, c.noFolder);
    }
}

TEST(HostDialogTexts, EveryLanguageHasEveryTextAndNamesTheFolderInTheQuestion) {
    for (const char* language : {"en", "ru", "de", "fr", "es"}) {
        SCOPED_TRACE(language);
        const HostDialogTexts texts(language);
        const HostDialogTexts::SyncQuestion question = texts.syncQuestion("/media/stick/sync");
        // The achievements text is asked for with an empty list, which must still give something
        // to read.
        for (const std::string& text : {question.title, question.save, question.restore, question.cancel,
                                        texts.achievementsTitle(), texts.achievementsText({}, nullptr)}) {
            EXPECT_FALSE(text.empty());
        }
        EXPECT_NE(question.message.find("sync"), std::string::npos) << question.message;
        EXPECT_NE(question.message.find("/media/stick"), std::string::npos) << question.message;
        // This finds either brace on its own, so it fails on a placeholder left unfilled as well
        // as on half of one.
        EXPECT_EQ(question.message.find_first_of("{}"), std::string::npos) << question.message;
        // Three buttons, three words, and the words the game's own saved-games screen uses.
        EXPECT_EQ((std::set<std::string>{question.save, question.restore, question.cancel}).size(), 3u);
        Loc::I18NBundle common;
        // A bundle that fails to load ends the whole test here, since the comparisons below need
        // its words.
        ASSERT_NO_THROW(common.load("data/i18n/common", language));
        EXPECT_EQ(question.save, common.get("Save"));
        EXPECT_EQ(question.restore, common.get("Restore"));
        // English is left out because it would be compared with itself. In the other languages, a
        // text equal to the English one means it was never translated.
        if (std::string(language) != "en") {
            const HostDialogTexts english("en");
            EXPECT_NE(question.title, english.syncQuestion("").title) << "left in English";
            EXPECT_NE(texts.achievementsText({}, nullptr), english.achievementsText({}, nullptr)) << "left in English";
        }
    }
}

}  // namespace
}  // namespace Tavrino
