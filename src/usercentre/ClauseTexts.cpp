// The texts of the user agreement and the privacy policy.
#include <QStringList>

#include "usercentre/ClauseViewController.h"

namespace {

// Joins lines into one text: each line gets a leading tab and a trailing line break. An empty list
// gives an empty string; otherwise the text ends with a line break.
QString paragraphs(const QStringList& lines) {
  QString text;
  for (const QString& line : lines)
    text += QLatin1Char('\t') + line + QLatin1Char('\n');
  return text;
}

}  // namespace

QString ClauseViewController::userAgreementText() {
  // Each list entry becomes one paragraph. Entries written as several adjacent string literals are
  // joined by the compiler, so they stay a single paragraph.
  return paragraphs({
      QStringLiteral("协议说明"),
      QStringLiteral("1. 蕨光灯软件及其相关服务归蕨光灯网络科技有限公司（以下简称“本公司”）所有。"),
      QStringLiteral("2. 用户在注册过程中点击同意并完成注册，即表示已阅读并接受本协议的全部条款。"),
      QStringLiteral("3. 本公司有权根据需要更新本协议，更新后的条款一经公布即生效，恕不另行通知。"),
      QStringLiteral("一、服务内容"),
      QStringLiteral("蕨光灯为用户提供浏览商家广告、摇一摇赢取奖励、兑换奖品等服务，具体服务内容以"
                     "软件实际提供的为准。"),
      QStringLiteral("二、下载与安装"),
      QStringLiteral("用户应从本公司指定的正规渠道下载和安装蕨光灯，由非正规渠道获得的软件可能存在"
                     "风险，由此造成的损失由用户自行承担。"),
      QStringLiteral("三、帐号注册"),
      QStringLiteral("1. 用户须使用本人的手机号码进行注册。"),
      QStringLiteral(
          "2. 帐号的所有权归本公司所有，用户仅享有使用权，不得赠与、借用、出租、转让或售卖帐号。"),
      QStringLiteral(
          "3. "
          "用户如有以下作弊行为之一，本公司有权关闭其帐号并删除帐号中的全部数据：（1）以非正常方式"
          "使用手机参与活动；（2）使用外挂或其他辅助程序；（3）利用软件的漏洞谋取利益。"),
      QStringLiteral("4. 帐号连续3个月未登录的，本公司有权删除该帐号。"),
      QStringLiteral("四、用户个人信息保护"),
      QStringLiteral("本公司重视对用户个人信息的保护。用户注册时填写的手机号码为帐号的唯一凭证，注"
                     "册后不可更改。"),
      QStringLiteral("五、使用规则"),
      QStringLiteral(
          "用户在使用蕨光灯时应遵守国家法律法规，不得发布违法、虚假或侵害他人权益的信息。"),
      QStringLiteral("六、免责条款"),
      QStringLiteral("因不可抗力、网络故障、第三方原因等非本公司过错导致的服务中断或数据损失，本公"
                     "司不承担责任。"),
      QStringLiteral("七、知识产权声明"),
      QStringLiteral(
          "蕨光灯中的文字、图片、界面设计及程序等内容的知识产权归本公司所有，未经许可不得使用。"),
      QStringLiteral("八、安全责任"),
      QStringLiteral(
          "用户应妥善保管帐号和密码，因用户自身原因造成帐号或密码泄露所导致的损失由用户自行承担。"),
      QStringLiteral("九、其他"),
      QStringLiteral("本协议的解释、效力及纠纷的解决，适用中华人民共和国法律。本协议未尽事宜，以本"
                     "公司公布的相关规则为准。"),
  });
}

QString ClauseViewController::privacyPolicyText() {
  // The policy is a single entry, so the result is one tab, the text and one line break.
  return paragraphs(
      {QStringLiteral("蕨光灯网络科技有限公司尊重并保护所有用户的个人隐私，不会向任何第三方公开或透"
                      "露用户的注册资料，"
                      "但以下情况除外：（1）根据法律的规定，或应国家有关机关的要求；（2）为维护本公"
                      "司的知识产权及其他"
                      "重要权利；（3）在紧急情况下，为维护用户及社会公众的隐私和安全；（4）本公司认"
                      "为有必要的其他情况。")});
}
