#pragma once

// The keys the host and the plugin share: parameters the host passes to
// VexaPayPlugin::startPay, and the two keys of the result it gets back.
// Spelled exactly as the gateway's hosts expect ("Menber" included).
namespace VexaPayPluginKeys {
inline constexpr char kVxParamMode[] = "__kVxParamMode__";
inline constexpr char kParamPartnerID[] = "__kParamPartnerID__";
inline constexpr char kParamSellerID[] = "__kParamSellerID__";
inline constexpr char kParamMenberID[] = "__kParamMenberID__";
inline constexpr char kParamOrderID[] = "__kParamOrderID__";
inline constexpr char KVxParamSignKey[] = "__KVxParamSignKey__";
inline constexpr char kVxResultCheckNum[] = "__kVxResultCheckNum__";
inline constexpr char kVxResultCheckNumPlain[] = "kVxResultCheckNum";
inline constexpr char kVxResultStatus[] = "__kVxResultStatus__";
inline constexpr char kVxResultMessage[] = "__kVxResultMessage__";
// Mode values: "01" gateway A, anything else (the app's "00") gateway B.
inline constexpr char kVxModeGatewayB[] = "00";
inline constexpr char kVxModeGatewayA[] = "01";
// The host's configuration keys (the deployment's settings).
inline constexpr char kConfigPartnerID[] = "kVxParamPartnerID";
inline constexpr char kConfigSignKey[] = "kVxParamSignKey";
inline constexpr char kConfigServerUrl[] = "serverUrl";
}  // namespace VexaPayPluginKeys
