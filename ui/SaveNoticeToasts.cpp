#include "ui/SaveNoticeToasts.h"

#include "persistence/SaveManager.h"
#include "platform/core/FieldVisitor.h"
#include "ui/ToastManager.h"

namespace pomelu {

void SaveNoticeToasts::Fields(FieldVisitor& v) { v("toastDuration", toastDuration); }

void SaveNoticeToasts::Start() {
    SaveManager* manager = SaveManager::Instance();
    if (!manager) return;
    manager_ = Ref<SaveManager>(manager);
    listener_ = manager->OnSaveNotice.Connect([this] { ShowPending(); });
    ShowPending();  // what the load said before this scene's interface existed
}

void SaveNoticeToasts::OnDestroy() {
    listener_.Disconnect();
}

void SaveNoticeToasts::ShowPending() {
    SaveManager* manager = manager_.get();
    if (!manager) return;
    ToastManager* toast = ToastManager::Instance();
    if (!toast) return;
    // A persistent notice (the game runs without saving) stays on top of anything shown after it.
    const SaveNotice* persistent = nullptr;
    auto notices = manager->TakePendingNotices();
    for (const auto& notice : notices) {
        if (notice.persistent) persistent = &notice;
        else toast->ShowToast(notice.message, toastDuration);
    }
    if (persistent) toast->ShowPersistentToast(persistent->message);
}

}  // namespace pomelu
