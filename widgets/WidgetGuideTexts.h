#pragma once
// The texts of the widget pinning flow: the manual-adding guides, the added message and the toasts.
// The authored guide panels (resources/UI/WidgetGuides.json) carry the same texts.
#include <string>

namespace pomelu {

struct TitledMessage {
    const char* title;
    const char* text;
};

namespace widget_texts {

inline constexpr TitledMessage MIUI_GUIDE{
    "添加桌面小组件",
    "📱 小米MIUI系统添加步骤：\n\n1. 长按桌面空白区域\n2. 点击底部'添加工具'或'+'号\n3. 滑动找到'Pomelu桌面宠物'\n4. 点击添加到桌面\n\n💡 提示：添加后可直接在桌面查看宠物状态！"};
inline constexpr TitledMessage VIVO_GUIDE{
    "添加桌面小组件",
    "📱 vivo FuntouchOS系统添加步骤：\n\n1. 长按桌面空白区域\n2. 点击底部'+'号或'添加'\n3. 选择'小组件'或'工具'\n4. 滑动找到'Pomelu桌面宠物'\n5. 点击添加到桌面\n\n💡 提示：添加后可直接在桌面查看宠物状态！"};
inline constexpr TitledMessage GENERAL_GUIDE{
    "添加桌面小组件",
    "当前启动器不支持自动添加小组件\n\n请手动添加：\n\n📱 操作步骤：\n1. 长按桌面空白区域\n2. 点击'小组件'或'添加工具'\n3. 找到'Pomelu桌面宠物'\n4. 拖拽到桌面\n\n✨ 添加后即可在桌面查看宠物状态！"};
inline constexpr TitledMessage ERROR_GUIDE{
    "添加小组件",
    "请手动添加小组件：\n\n1. 长按桌面空白区域\n2. 选择'小组件'或'添加工具'\n3. 找到'Pomelu虚拟宠物'\n4. 拖拽到桌面合适位置"};
inline constexpr TitledMessage ADDED_MESSAGE{
    "添加成功",
    "🎉 小组件添加成功！\n\n你的宠物现在可以在桌面上陪伴你了！\n\n✨ 点击小组件按钮与宠物互动吧！"};

inline constexpr const char* ALREADY_ON_HOME_SCREEN = "📱 桌面已存在小组件";
// The button pressed on a computer: there is no home screen to pin to.
inline constexpr const char* NOT_ON_A_PHONE = "📱 桌面小组件需要在安卓手机上添加\n电脑上可用 --platform android-sim 预览";
inline constexpr const char* RECEIVER_ADDED = "🎉 小组件添加成功！\n你的宠物现在可以在桌面上陪伴你了！";
inline constexpr const char* TOAST_UNAVAILABLE = "⚠️ 系统提示功能暂时不可用";
inline constexpr const char* IOS_ONLY = "桌面宠物功能仅在iOS设备上可用";
inline constexpr const char* IOS_GUIDE =
    "📱 iOS桌面宠物添加指南\n\n1. 长按桌面空白区域\n2. 点击左上角的 + 号\n3. 搜索并找到本应用\n4. 选择小组件大小\n5. 点击「添加小组件」\n6. 完成设置\n\n✨ 你的宠物就能在桌面陪伴你了！";

// title + "\n\n" + text, as one toast shows it.
inline std::string ToastText(const TitledMessage& m) { return std::string(m.title) + "\n\n" + m.text; }

}  // namespace widget_texts

// Shows a titled message as one toast with the default duration and logs "[UI消息] title: text".
// Without a toast manager: the warning "<tag>ToastManager.Instance为null，无法显示消息".
void ShowTitledMessage(const std::string& tag, const TitledMessage& message);
// Shows a toast (default duration when `duration` < 0); false when there is no toast manager.
bool ShowWidgetToast(const std::string& message, float duration = -1);

}  // namespace pomelu
