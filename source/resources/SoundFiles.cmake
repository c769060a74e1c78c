# The files the sound generator writes, embedded under their resource names.
set(LULLORA_SOUND_FILE_NAMES
    "D0_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "G0_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "B0_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "C#1_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "D1_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "A1_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "B1_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "C#2_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "D2_Lullora_WG_BRUMVA_442_CT_V2.wav"
    "_03_Office_omni_si.wav"
    "_08_Corridor_njure_li.wav")
