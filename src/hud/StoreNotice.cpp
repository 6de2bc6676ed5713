// Tells the player what the store found when it is not sound: a save restored from its backup, a
// damaged or empty file set aside, or a save that cannot be written (loaded as it stands, or a
// write failing during play). Once for each store file and condition in a run, so a new game scene does not tell it
// again.
#include <filesystem>
#include <string>

#include "engine/app/Language.h"
#include "engine/app/Log.h"
#include "engine/render/Label.h"
#include "engine/store/Store.h"
#include "hud/GameUILayer.h"

namespace {

struct NoticeText {
    const char* title;
    const char* body;  // followed by the folder
};

NoticeText textOf(engine::StoreCondition condition, engine::Language language) {
    using C = engine::StoreCondition;
    if (language == engine::Language::Korean) {
        switch (condition) {
        case C::RestoredFromBackup:
            return {"저장 파일 복구", "저장 파일이 없거나 읽을 수 없어 마지막 백업을 불러왔습니다. 최근 진행이 빠졌을 수 있습니다. 저장 위치: "};
        case C::DamagedMovedAside:
            return {"저장 파일 손상", "저장 파일이 손상되어 따로 옮겨 두고 새 게임을 시작했습니다. 손상된 파일 위치: "};
        default:
            return {"저장할 수 없음", "저장 파일에 쓸 수 없어 게임을 저장할 수 없습니다. 저장된 진행은 그대로 보이지만, 지금부터의 진행은 게임을 끄면 사라집니다. 저장 위치: "};
        }
    }
    if (language == engine::Language::Japanese) {
        switch (condition) {
        case C::RestoredFromBackup:
            return {"セーブを復元しました", "セーブが見つからないか読めなかったため、最後のバックアップを読み込みました。最近の進行が失われている可能性があります。保存先: "};
        case C::DamagedMovedAside:
            return {"セーブが壊れています", "壊れたセーブを別の場所に移し、新しいゲームを始めました。壊れたファイルの場所: "};
        default:
            return {"保存できません", "セーブに書き込めないため、ゲームを保存できません。保存済みの進行は表示されますが、これからの進行はゲームを閉じると失われます。保存先: "};
        }
    }
    switch (condition) {
    case C::RestoredFromBackup:
        return {"Save restored", "Your save was missing, empty or could not be read, so its last good copy was restored; recent progress may be missing. Files in: "};
    case C::DamagedMovedAside:
        return {"Save damaged", "Your save was damaged: it was set aside and a new game started. The damaged file is kept in: "};
    default:
        return {"Cannot save", "The game cannot save: its save cannot be written. Your saved progress is shown, but what you play now is lost when the game closes. Save location: "};
    }
}

struct Told {
    std::string path;
    engine::StoreCondition condition = engine::StoreCondition::Sound;
};

Told& lastTold() {
    static Told told;
    return told;
}

}  // namespace

void GameUILayer::showStoreNotice() {
    engine::Store* store = engine::Store::getInstance();
    const engine::StoreCondition condition = store->condition();
    Told& told = lastTold();
    if (condition == engine::StoreCondition::Sound) return;
    if (told.path == store->path() && told.condition == condition) return;
    const std::string folder = std::filesystem::path(store->path()).parent_path().string();
    const NoticeText text = textOf(condition, engine::currentLanguage());
    showMessagePopupWithPosAndTitle(true, text.title, text.body + folder, HudNote::kMessageAt);
    // Another box in its place (a story page, the night question) lets it wait for a later frame.
    const engine::Label* shown = m_notes.message().getTitle();
    if (!shown || shown->getString() != text.title) return;
    told = {store->path(), condition};
    engine::log(engine::LogLevel::Warn, "=== store notice: %s (%s)", engine::describe(condition), folder.c_str());
}
